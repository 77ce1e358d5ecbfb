#pragma once

// lngtool import-po: a translated language file from a base language file and a PO file.

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TImportPoCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "import-po";
  static constexpr const char* Description =
      "Write a translated language file from BASE.lng and the translations of a PO file";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FBase;
  std::string FPo;
  std::string FOutput;
  std::string FTranslated;
  std::string FCodePage;
  std::string FLocale;
  bool FStrict = false;
};

}  // namespace vessa::lngtool
