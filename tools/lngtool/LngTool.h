#pragma once

// The lngtool program: its subcommands, the parse of the command line and the translation of
// failures into messages and exit codes.

#include <memory>
#include <ostream>
#include <vector>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TLngTool {
 public:
  TLngTool();

  // Registers a subcommand; the help lists them in the order they are added.
  void Add(const TSubcommand& subcommand);

  // Parses the command line and runs the chosen subcommand; gives the exit code.
  int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

 private:
  struct TEntry {
    CLI::App* App;  // owned by FApp
    std::unique_ptr<TLngCommand> Command;
  };

  int RunParsed(std::ostream& out, std::ostream& err);

  CLI::App FApp;
  std::vector<TEntry> FCommands;
};

}  // namespace vessa::lngtool
