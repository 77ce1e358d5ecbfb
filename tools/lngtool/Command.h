#pragma once

// A subcommand of lngtool, the exit codes all subcommands share and the error that ends one.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "platform/runtime/Exceptions.h"

namespace vessa::lngtool {

// 0: fine. 1: the input was read and has problems (a check that failed, a PO file that does
// not match its base, a JSON file that does not fit the format, a character a code page
// cannot hold). 2: bad usage, or a file that cannot be read, written or understood at all.
enum TExitCode : int { ExitOk = 0, ExitProblems = 1, ExitError = 2 };

// A failure that ends a subcommand with `Code`; the message says what is wrong and where.
class ELngTool : public Exception {
 public:
  ELngTool(std::string message, int code) : Exception(std::move(message)), FCode(code) {}
  int Code() const { return FCode; }

 private:
  int FCode;
};

// Where a subcommand writes: its result to Out, reports and warnings to Err.
struct TToolOutput {
  std::ostream& Out;
  std::ostream& Err;
};

// One subcommand. A class that derives from it also provides the static texts Name and
// Description, which the tool uses to register it.
class TLngCommand {
 public:
  virtual ~TLngCommand() = default;
  // Declares the arguments and options on `app`, the subcommand the tool made for it.
  virtual void Declare(CLI::App& app) = 0;
  // Runs after a successful parse and gives the exit code; failures travel as exceptions.
  virtual int Run(TToolOutput& output) = 0;
};

// Declares the --codepage option that several subcommands share.
inline void AddCodePageOption(CLI::App& app, std::string& codePage) {
  app.add_option("--codepage", codePage,
                 "Code page of the language file's texts (for example windows-1251); they are "
                 "converted to and from UTF-8 with ICU. Default: the texts are UTF-8");
}

}  // namespace vessa::lngtool
