#pragma once

// lngtool export-po: the texts of a base language as a gettext template (.pot), or as a PO
// file with the translations of another language when one is given, for translators' tools.

#include <string>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/LangDocument.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

// The description of the PO conventions that export-po and import-po show in their help.
extern const char* const kPoFormHelp;

class TExportPoCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "export-po";
  static constexpr const char* Description =
      "Write the texts of BASE.lng as a gettext template (--template), or as a PO file with the "
      "translations of TRANSLATED.lng when it is given";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  // The locale block for X-Lng-Locale as JSON, or empty for none.
  std::string LocaleJson(const TLangDocument* translated, const TTextCodec& codec,
                         TToolOutput& output) const;

  std::string FBase;
  std::string FTranslated;
  std::string FOutput;
  std::string FCodePage;
  bool FTemplate = false;
  std::string FLanguage;
  std::string FProject;
  std::string FLocale;
  std::string FMessages;
};

}  // namespace vessa::lngtool
