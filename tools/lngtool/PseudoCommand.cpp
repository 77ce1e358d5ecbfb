#include "tools/lngtool/PseudoCommand.h"

#include <map>

#include "tools/lngtool/PoText.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

void TPseudoCommand::Declare(CLI::App& app) {
  app.add_option("base", FBase, "The base language file whose texts are pseudo-translated")
      ->required();
  app.add_option("-o,--output", FOutput, "The pseudo language file to write")->required();
  app.add_option("--expansion", FOptions.Expansion,
                 "How much longer each line becomes, in percent of the characters it shows "
                 "(rounded up). Default: 40, as English texts grow in German or Russian")
      ->check(CLI::Range(0, 1000));
  app.add_option("--style", FOptions.Style,
                 "accented: English letters with accents (\"[Šåṽé~~]\"); bidi: each run of "
                 "letters in right-to-left overrides, shown mirrored, to try a right-to-left "
                 "layout. Default: accented")
      ->transform(CLI::CheckedTransformer(std::map<std::string, TPseudoStyle>{
          {"accented", TPseudoStyle::Accented}, {"bidi", TPseudoStyle::Bidi}}));
  AddCodePageOption(app, FCodePage);
  app.footer(
      "Every text and message that shows something is marked with [ and ] and lengthened "
      "with ~; format markers, accelerators, entities, rich-text tags, line breaks and the "
      "spaces at both ends stay as they are, so that 'check --base BASE.lng' and 'import-po "
      "--strict' accept the file. Identifiers, property index, fonts, name list and locale "
      "block are the base's. Letters whose accented form the code page cannot hold stay "
      "plain.");
}

int TPseudoCommand::Run(TToolOutput& output) {
  const TTextCodec codec(FCodePage);
  const TPseudoTranslator translator(FOptions, codec);
  const auto file = LoadLangFile(FBase);
  std::vector<std::string> problems;
  for (int position = 0; position < file->IdentCount(); ++position) {
    const TvIdentRec rec = file->Idents(position);
    const auto text = codec.ToUtf8(rec.Str);
    std::string refused;
    const auto pseudo = text ? codec.FromUtf8(translator.Translate(*text), refused) : std::nullopt;
    if (!pseudo) {
      problems.push_back("identifier " + std::to_string(rec.Ident) + ": the base text has " +
                         NotConvertedReason(codec));
      continue;
    }
    file->SetEntry(position, *pseudo, rec.Font);
  }
  if (!problems.empty()) {
    std::string message = "cannot write " + FOutput + ":";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw ELngTool(message, ExitProblems);
  }
  const std::vector<std::uint8_t> bytes = file->SaveToBytes();
  WriteWholeFile(FOutput,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  output.Err << FOutput << ": " << file->IdentCount() << " texts\n";
  return ExitOk;
}

}  // namespace vessa::lngtool
