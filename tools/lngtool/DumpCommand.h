/*
 * Declares the dump subcommand as a TLngCommand. It carries the name and description it registers
 * under, a Declare and Run override pair, and the language file path and code page it keeps
 * between them.
 */
#pragma once

// lngtool dump: a readable listing of one language file.

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TDumpCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "dump";
  static constexpr const char* Description =
      "List a language file: header and locale block, fonts, names, property index, "
      "identifier table, and a date, a number and an amount formatted with its locale block";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FFile;
  std::string FCodePage;
};

}  // namespace vessa::lngtool
