#pragma once

// Every subcommand of lngtool. Each is defined in the file named after it (kDumpCommand in
// DumpCommand.cpp) and registered in Main.cpp; a new one is a file and a line in each list.

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

extern const TSubcommand kDumpCommand;
extern const TSubcommand kExportCommand;
extern const TSubcommand kBuildCommand;
extern const TSubcommand kExportPoCommand;
extern const TSubcommand kImportPoCommand;
extern const TSubcommand kCheckCommand;
extern const TSubcommand kStatsCommand;
extern const TSubcommand kCaptureCommand;
extern const TSubcommand kLocaleCommand;
extern const TSubcommand kMessageHeaderCommand;
extern const TSubcommand kPseudoCommand;

}  // namespace vessa::lngtool
