// lngtool: one subcommand per file, each registered here with one line, in the order the help
// lists them.

#include <iostream>

#include "platform/runtime/UnfinishedFiles.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/LngTool.h"

int main(int argc, char** argv) {
  using namespace vessa::lngtool;
  // Stopped in the middle of a save (Ctrl+C, a build tool giving up), lngtool leaves no
  // half-written file beside its output.
  vessa::RemoveUnfinishedFilesOnSignals();
  TLngTool tool;
  tool.Add(kDumpCommand);
  tool.Add(kExportCommand);
  tool.Add(kBuildCommand);
  tool.Add(kExportPoCommand);
  tool.Add(kImportPoCommand);
  tool.Add(kCheckCommand);
  tool.Add(kStatsCommand);
  tool.Add(kCaptureCommand);
  tool.Add(kLocaleCommand);
  tool.Add(kPseudoCommand);
  return tool.Run(argc, argv, std::cout, std::cerr);
}
