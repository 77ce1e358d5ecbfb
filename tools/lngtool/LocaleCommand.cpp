// lngtool locale: fills a language file's locale block (dates, numbers, currency, month and
// day names) from a locale of the system.

#include <string>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/SystemLocale.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

struct TLocaleOptions {
  std::string File;
  std::string From;
  std::string Output;
  std::string CodePage;
};

void Declare(CLI::App& app, TLocaleOptions& options) {
  app.add_option("file", options.File, "The language file whose locale block is filled")
      ->required();
  app.add_option("--from", options.From,
                 "The system locale to read, as 'locale -a' lists it (for example ru_RU.UTF-8)")
      ->required();
  app.add_option("-o,--output", options.Output, "The language file to write. Default: FILE itself");
  AddCodePageOption(app, options.CodePage);
  app.footer(
      "The locale is read as the run time reads the environment's at start-up; when the system "
      "lacks it, from ICU's copy of the CLDR locale data (de_DE, ru), which a notice says. "
      "docs/translating.md lists what CLDR says that the file cannot. Texts longer "
      "than their header fields hold are cut at a character boundary, and each cut is "
      "reported. Everything outside the locale block stays as it was.");
}

int Run(const TLocaleOptions& options, TToolOutput& output) {
  const TTextCodec codec(options.CodePage);
  const std::string target = options.Output.empty() ? options.File : options.Output;
  TLangDocument file(target);
  file.LoadFromBytes(ReadWholeFile(options.File));
  for (const std::string& cut : FillLocaleFromSystem(options.From, file, codec)) {
    output.Err << target << ": " << cut << "\n";
  }
  file.Save();
  return ExitOk;
}

}  // namespace

const TSubcommand kLocaleCommand{
    "locale", "Fill the locale block of a language file from a system locale (--from ru_RU.UTF-8)",
    MakeCommand<TLocaleOptions, Declare, Run>};

}  // namespace vessa::lngtool
