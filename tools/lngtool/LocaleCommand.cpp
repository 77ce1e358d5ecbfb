#include "tools/lngtool/LocaleCommand.h"

#include "tools/lngtool/SystemLocale.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

void TLocaleCommand::Declare(CLI::App& app) {
  app.add_option("file", FFile, "The language file whose locale block is filled")->required();
  app.add_option("--from", FFrom,
                 "The system locale to read, as 'locale -a' lists it (for example ru_RU.UTF-8)")
      ->required();
  app.add_option("-o,--output", FOutput, "The language file to write. Default: FILE itself");
  AddCodePageOption(app, FCodePage);
  app.footer(
      "The locale is read as the run time reads the environment's at start-up. Texts longer "
      "than their header fields hold are cut at a character boundary, and each cut is "
      "reported. Everything outside the locale block stays as it was.");
}

int TLocaleCommand::Run(TToolOutput& output) {
  const TTextCodec codec(FCodePage);
  const std::string target = FOutput.empty() ? FFile : FOutput;
  TLangDocument file(target);
  file.LoadFromBytes(ReadWholeFile(FFile));
  for (const std::string& cut : FillLocaleFromSystem(FFrom, file, codec)) {
    output.Err << target << ": " << cut << "\n";
  }
  file.Save();
  return ExitOk;
}

}  // namespace vessa::lngtool
