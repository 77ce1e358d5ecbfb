#pragma once

// The descriptions of the file forms that several subcommands show in their help.

namespace vessa::lngtool {

// The description of the JSON form that export and build show in their help.
extern const char* const kJsonFormHelp;
// The description of the PO conventions that export-po and import-po show in their help.
extern const char* const kPoFormHelp;

}  // namespace vessa::lngtool
