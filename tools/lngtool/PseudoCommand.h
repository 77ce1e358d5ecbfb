#pragma once

// lngtool pseudo: a pseudo language made from a base language file, to see a program's
// windows in a "translation" before any translator has worked (PseudoTranslator.h).

#include <string>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/PseudoTranslator.h"

namespace vessa::lngtool {

class TPseudoCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "pseudo";
  static constexpr const char* Description =
      "Write a pseudo language from BASE.lng: every text marked at both ends, accented and "
      "lengthened, to find untranslatable texts and widgets too small before translating";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FBase;
  std::string FOutput;
  std::string FCodePage;
  TPseudoOptions FOptions;
};

}  // namespace vessa::lngtool
