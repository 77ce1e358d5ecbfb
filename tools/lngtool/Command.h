#pragma once

// A subcommand of lngtool, the exit codes all subcommands share and the error that ends one.

#include <CLI/CLI.hpp>
#include <memory>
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

// One subcommand: its options, filled by the parse, and what it does with them.
class TLngCommand {
 public:
  virtual ~TLngCommand() = default;
  // Declares the arguments and options on `app`, the subcommand the tool made for it.
  virtual void Declare(CLI::App& app) = 0;
  // Runs after a successful parse and gives the exit code; failures travel as exceptions.
  virtual int Run(TToolOutput& output) = 0;
};

// A subcommand written as the struct of its options and two functions: `DeclareOptions` binds
// the options to the command line, `RunOptions` acts on them once the parse has filled them.
template <class Options, void (*DeclareOptions)(CLI::App&, Options&),
          int (*RunOptions)(const Options&, TToolOutput&)>
class TOptionsCommand final : public TLngCommand {
 public:
  void Declare(CLI::App& app) override { DeclareOptions(app, FOptions); }
  int Run(TToolOutput& output) override { return RunOptions(FOptions, output); }

 private:
  Options FOptions;
};

// What the tool registers a subcommand by: its name and one-line description for the help,
// and the factory of its command. Each subcommand's file defines one, beside its functions.
struct TSubcommand {
  const char* Name;
  const char* Description;
  std::unique_ptr<TLngCommand> (*Make)();
};

// The factory of a TSubcommand for the subcommand of `Options`, `DeclareOptions` and
// `RunOptions` (see TOptionsCommand).
template <class Options, void (*DeclareOptions)(CLI::App&, Options&),
          int (*RunOptions)(const Options&, TToolOutput&)>
std::unique_ptr<TLngCommand> MakeCommand() {
  return std::make_unique<TOptionsCommand<Options, DeclareOptions, RunOptions>>();
}

// Declares the --codepage option that several subcommands share.
inline void AddCodePageOption(CLI::App& app, std::string& codePage) {
  app.add_option("--codepage", codePage,
                 "Code page of the language file's texts (for example windows-1251); they are "
                 "converted to and from UTF-8 with ICU. Default: the texts are UTF-8");
}

}  // namespace vessa::lngtool
