// lngtool pseudo: a pseudo language made from a base language file, to see a program's
// windows in a "translation" before any translator has worked (PseudoTranslator.h).

#include <map>
#include <string>
#include <vector>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/MessagePatterns.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/PseudoTranslator.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// The parsed command line: Declare binds each option to a field, and Run reads the filled struct.
struct TPseudoCommandOptions {
  std::string Base;
  std::string Output;
  std::string CodePage;
  TPseudoOptions Pseudo;
};

void Declare(CLI::App& app, TPseudoCommandOptions& options) {
  app.add_option("base", options.Base, "The base language file whose texts are pseudo-translated")
      ->required();
  app.add_option("-o,--output", options.Output, "The pseudo language file to write")->required();
  // The percentage is limited to 0 to 1000; at 0 a text gets its marks and accents but no padding.
  app.add_option("--expansion", options.Pseudo.Expansion,
                 "How much longer each line becomes, in percent of the characters it shows "
                 "(rounded up). Default: 40, as English texts grow in German or Russian")
      ->check(CLI::Range(0, 1000));
  // The transformer maps the two style names to the enum and refuses any other word.
  app.add_option("--style", options.Pseudo.Style,
                 "accented: English letters with accents (\"⟦Šåṽé~~⟧\"); bidi: each run of "
                 "letters in right-to-left overrides, shown mirrored, to try a right-to-left "
                 "layout. Default: accented")
      ->transform(CLI::CheckedTransformer(std::map<std::string, TPseudoStyle>{
          {"accented", TPseudoStyle::Accented}, {"bidi", TPseudoStyle::Bidi}}));
  AddCodePageOption(app, options.CodePage);
  app.footer(
      "Every text and message that shows a letter or digit is marked with ⟦ and ⟧ (each line "
      "of a plain text, a rich text as a whole) and lengthened with ~; format markers, "
      "accelerators, entities, rich-text tags, line breaks and the spaces at both ends stay as "
      "they are, so that 'check --base BASE.lng' and 'import-po --strict' accept the file. "
      "Identifiers, property index, fonts, name list and locale block are the base's. Letters "
      "whose accented form the code page cannot hold stay plain.");
}

// Which entries of the identifier table are program messages written as message patterns,
// whose syntax a pseudo translation must keep.
std::vector<bool> MessagePatternPositions(const TvLangFile& file, const TTextCodec& codec) {
  // One flag per identifier position, all false at first, so positions the catalog does not list
  // are translated as plain text.
  std::vector<bool> patterns(static_cast<std::size_t>(file.IdentCount()), false);
  const TLangCatalog catalog(file);
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    // A text that does not convert to UTF-8 is not taken as a pattern; Run reports it when it
    // meets it.
    const auto text = codec.ToUtf8(file.Idents(entry.Position).Str);
    patterns[static_cast<std::size_t>(entry.Position)] = text && IsMessagePattern(entry.Key, *text);
  }
  return patterns;
}

int Run(const TPseudoCommandOptions& options, TToolOutput& output) {
  // The codec comes first because the translator asks it which marks and accented letters the code
  // page holds, and raises an error for the bidi style when it cannot hold the direction controls.
  const TTextCodec codec(options.CodePage);
  const TPseudoTranslator translator(options.Pseudo, codec);
  const auto file = LoadLangFile(options.Base);
  // Pattern positions are read from the base texts before the loop replaces them with pseudo
  // texts.
  const std::vector<bool> patterns = MessagePatternPositions(*file, codec);
  std::vector<std::string> problems;
  for (int position = 0; position < file->IdentCount(); ++position) {
    const TvIdentRec rec = file->Idents(position);
    const auto text = codec.ToUtf8(rec.Str);
    std::string refused;
    // A message pattern goes through TranslatePattern so its arguments and selectors survive; any
    // other text goes through Translate. Either result is converted back to the code page, and a
    // failure in either direction yields nothing.
    const auto pseudo = text ? codec.FromUtf8(patterns[static_cast<std::size_t>(position)]
                                                  ? translator.TranslatePattern(*text)
                                                  : translator.Translate(*text),
                                              refused)
                             : std::nullopt;
    // Each unconvertible text is collected rather than stopping at the first, so one error lists
    // them all; those entries keep their base text.
    if (!pseudo) {
      problems.push_back("identifier " + std::to_string(rec.Ident) + ": the base text has " +
                         NotConvertedReason(codec));
      continue;
    }
    // The base entry's font is kept, so only the text changes.
    file->SetEntry(position, *pseudo, rec.Font);
  }
  // Nothing is written when any text failed, and the run ends with ExitProblems.
  if (!problems.empty()) {
    std::string message = "cannot write " + options.Output + ":";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw ELngTool(message, ExitProblems);
  }
  // The whole file is turned into bytes and written in one call to the output path.
  const std::vector<std::uint8_t> bytes = file->SaveToBytes();
  WriteWholeFile(options.Output,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // The count is of every identifier entry, so it includes the texts left as they stand.
  output.Err << options.Output << ": " << file->IdentCount() << " texts\n";
  return ExitOk;
}

}  // namespace

// Registers the subcommand under its name with the help text, binding its options struct to
// Declare and Run.
const TSubcommand kPseudoCommand{
    "pseudo",
    "Write a pseudo language from BASE.lng: every text marked at both ends, accented and "
    "lengthened, to find untranslatable texts and widgets too small before translating",
    MakeCommand<TPseudoCommandOptions, Declare, Run>};

}  // namespace vessa::lngtool
