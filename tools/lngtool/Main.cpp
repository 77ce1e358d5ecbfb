// lngtool: one subcommand per file pair, each registered here with one line.

#include <iostream>

#include "tools/lngtool/DumpCommand.h"
#include "tools/lngtool/LngTool.h"

int main(int argc, char** argv) {
  using namespace vessa::lngtool;
  TLngTool tool;
  tool.Add<TDumpCommand>();
  return tool.Run(argc, argv, std::cout, std::cerr);
}
