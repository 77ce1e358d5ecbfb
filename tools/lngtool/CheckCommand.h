#pragma once

// lngtool check: every problem of a language file with where it lies, and, against a base
// language, missing and extra entries and the checks translators expect.

#include <string>
#include <vector>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TCheckCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "check";
  static constexpr const char* Description =
      "Validate a language file, and its translations against a base language file";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FFile;
  std::string FBase;
  std::string FCodePage;
  std::vector<std::string> FIgnored;
};

}  // namespace vessa::lngtool
