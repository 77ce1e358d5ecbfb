#pragma once

// Every subcommand of lngtool. Each is defined in the file named after it (kDumpCommand in
// DumpCommand.cpp) and registered in Main.cpp; a new one is a file and a line in each list.

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

extern const TCommandSpec kDumpCommand;
extern const TCommandSpec kExportCommand;
extern const TCommandSpec kBuildCommand;
extern const TCommandSpec kExportPoCommand;
extern const TCommandSpec kImportPoCommand;
extern const TCommandSpec kCheckCommand;
extern const TCommandSpec kStatsCommand;
extern const TCommandSpec kCaptureCommand;
extern const TCommandSpec kLocaleCommand;
extern const TCommandSpec kPseudoCommand;

}  // namespace vessa::lngtool
