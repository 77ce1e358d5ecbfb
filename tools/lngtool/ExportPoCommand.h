#pragma once

// lngtool export-po: the texts of a base language, with the translations of another
// language when one is given, as a gettext PO file for translators' tools.

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

// The description of the PO conventions that export-po and import-po show in their help.
extern const char* const kPoFormHelp;

class TExportPoCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "export-po";
  static constexpr const char* Description =
      "Write the texts of BASE.lng, with the translations of TRANSLATED.lng when it is given, "
      "as a gettext PO file";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FBase;
  std::string FTranslated;
  std::string FOutput;
  std::string FCodePage;
};

}  // namespace vessa::lngtool
