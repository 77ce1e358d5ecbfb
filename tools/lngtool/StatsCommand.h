#pragma once

// lngtool stats: how far each language is translated, against a base language.

#include <string>
#include <vector>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TStatsCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "stats";
  static constexpr const char* Description =
      "Show how complete the translation of each language file is, against a base file";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FBase;
  std::vector<std::string> FOthers;
};

}  // namespace vessa::lngtool
