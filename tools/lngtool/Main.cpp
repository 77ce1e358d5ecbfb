// lngtool: one subcommand per file pair, each registered here with one line.

#include <iostream>

#include "platform/runtime/UnfinishedFiles.h"
#include "tools/lngtool/BuildCommand.h"
#include "tools/lngtool/CaptureCommand.h"
#include "tools/lngtool/CheckCommand.h"
#include "tools/lngtool/DumpCommand.h"
#include "tools/lngtool/ExportCommand.h"
#include "tools/lngtool/ExportPoCommand.h"
#include "tools/lngtool/ImportPoCommand.h"
#include "tools/lngtool/LngTool.h"
#include "tools/lngtool/LocaleCommand.h"
#include "tools/lngtool/PseudoCommand.h"
#include "tools/lngtool/StatsCommand.h"

int main(int argc, char** argv) {
  using namespace vessa::lngtool;
  // Stopped in the middle of a save (Ctrl+C, a build tool giving up), lngtool leaves no
  // half-written file beside its output.
  vessa::RemoveUnfinishedFilesOnSignals();
  TLngTool tool;
  tool.Add<TDumpCommand>();
  tool.Add<TExportCommand>();
  tool.Add<TBuildCommand>();
  tool.Add<TExportPoCommand>();
  tool.Add<TImportPoCommand>();
  tool.Add<TCheckCommand>();
  tool.Add<TStatsCommand>();
  tool.Add<TCaptureCommand>();
  tool.Add<TLocaleCommand>();
  tool.Add<TPseudoCommand>();
  return tool.Run(argc, argv, std::cout, std::cerr);
}
