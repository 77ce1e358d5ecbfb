#pragma once

// lngtool locale: fills a language file's locale block (dates, numbers, currency, month and
// day names) from a locale of the system.

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TLocaleCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "locale";
  static constexpr const char* Description =
      "Fill the locale block of a language file from a system locale (--from ru_RU.UTF-8)";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FFile;
  std::string FFrom;
  std::string FOutput;
  std::string FCodePage;
};

}  // namespace vessa::lngtool
