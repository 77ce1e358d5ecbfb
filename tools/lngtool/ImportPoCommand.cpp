// lngtool import-po: a translated language file from a base language file and a PO file.

#include <limits>
#include <optional>
#include <string>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/DisplayText.h"
#include "tools/lngtool/FontNotation.h"
#include "tools/lngtool/FormHelp.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/SystemLocale.h"
#include "tools/lngtool/ToolFiles.h"
#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {

namespace {

// Problems that refuse the import, gathered so that one run names them all.
class TProblems {
 public:
  void Add(std::string problem) { FList.push_back(std::move(problem)); }
  // Raises ELngTool (exit 1) with `heading` and every problem, when there are any.
  void RaiseIfAny(const std::string& heading) const {
    if (FList.empty()) return;
    std::string message = heading;
    for (const std::string& problem : FList) message += "\n  " + problem;
    throw ELngTool(message, ExitProblems);
  }

 private:
  std::vector<std::string> FList;
};

// The PO message of each base catalog entry, by the entry's place in the catalog.
std::vector<const TPoMessage*> MatchMessages(const TLangCatalog& catalog, const TvLangFile& base,
                                             const std::vector<TPoMessage>& messages,
                                             const TTextCodec& codec, TProblems& problems) {
  const TTextCodec utf8;
  std::vector<const TPoMessage*> matched(catalog.Entries().size(), nullptr);
  std::vector<bool> seen(catalog.Entries().size(), false);
  for (const TPoMessage& message : messages) {
    if (!message.HasContext) {
      problems.Add("msgid " + Quote(message.Id, utf8) +
                   " has no msgctxt; the base has no such entry");
      continue;
    }
    const TLangCatalog::TEntry* entry = catalog.Find(message.Context);
    if (entry == nullptr) {
      problems.Add(message.Context + ": the base has no such entry");
      continue;
    }
    const auto index = static_cast<std::size_t>(entry - catalog.Entries().data());
    if (seen[index]) {
      problems.Add(message.Context + ": a second message for the base entry " + entry->Key);
      continue;
    }
    seen[index] = true;
    const auto expected = ToPoMessage(base.Idents(entry->Position).Str, codec);
    if (!expected || *expected != message.Id) {
      problems.Add(message.Context + ": msgid " + Quote(message.Id, utf8) +
                   " differs from the base text " + Quote(expected.value_or(""), utf8));
      continue;
    }
    matched[index] = &message;
  }
  for (std::size_t i = 0; i < matched.size(); ++i) {
    if (!seen[i]) problems.Add(catalog.Entries()[i].Key + ": the PO file lacks this base entry");
  }
  return matched;
}

// The font a PO message gives: the translator's "# font:" comment, else nothing here.
std::optional<TFontNotation> CommentFont(const std::string& comments, const std::string& key,
                                         const TTextCodec& codec, TProblems& problems) {
  std::string text;
  if (!FindCommentField(comments, "font", text)) return std::nullopt;
  std::string error;
  auto font = ParseFontNotation(text, error);
  if (!font) {
    problems.Add(key + ": " + error);
    return std::nullopt;
  }
  if (font->None) return font;
  std::string refused;
  const auto name = codec.FromUtf8(font->Name, refused);
  if (!name) {
    problems.Add(key + ": the font name holds " + refused + ", which " +
                 (codec.CodePage().empty() ? std::string("UTF-8") : codec.CodePage()) +
                 " cannot hold");
    return std::nullopt;
  }
  font->Name = *name;
  return font;
}

// The font number of `font` in `file`: the base entry's own number when it is that font,
// else an equal item (all eight style bits alike), else a new item. A new item past number
// 65,535, which a text cannot name, is refused as a problem of entry `key`.
std::uint16_t FontNumber(TLangDocument& file, const TFontNotation& font, std::uint16_t baseNumber,
                         const std::string& key, TProblems& problems) {
  if (font.None) return FontNotationOf(file, baseNumber).None ? baseNumber : 0;
  if (FontNotationOf(file, baseNumber) == font) return baseNumber;
  for (int i = 0; i < file.FontCount(); ++i) {
    const TvFontItem& item = file.Fonts(i);
    if (item.Name == font.Name && item.Size == font.Size && item.Style == font.Style) {
      return static_cast<std::uint16_t>(i + 1);
    }
  }
  if (file.FontCount() >= std::numeric_limits<std::uint16_t>::max()) {
    problems.Add(key + ": its font would be font number " + std::to_string(file.FontCount() + 1) +
                 ", above 65535, the most a text can name");
    return baseNumber;
  }
  return static_cast<std::uint16_t>(file.AppendFont(font.Name, font.Size, font.Style) + 1);
}

void CopyCarriedFields(const TvLangFile& from, TLangDocument& to) {
  to.Header() = from.Header();
  to.SetFontSectionByte(from.FontSectionByte());
  to.NameList().Clear();
  for (int i = 0; i < from.NameList().Count(); ++i) to.NameList().Add(from.NameList().Strings(i));
}

void ApplyPoLocale(const TPoFile& po, TLangDocument& file, const TTextCodec& codec,
                   TProblems& problems) {
  const std::string locale = po.HeaderField("X-Lng-Locale");
  if (locale.empty()) return;
  try {
    LocaleFromJson(TJson::parse(locale), file.Header(), codec, "X-Lng-Locale");
  } catch (const TJson::exception& e) {  // a syntax error, or a number no value holds
    problems.Add(std::string("X-Lng-Locale: not JSON: ") + e.what());
  } catch (const ELngTool& e) {
    problems.Add(e.Message());
  }
}

struct TImportPoOptions {
  std::string Base;
  std::string Po;
  std::string Output;
  std::string Translated;
  std::string CodePage;
  std::string Locale;
  bool Strict = false;
};

void Declare(CLI::App& app, TImportPoOptions& options) {
  app.add_option("base", options.Base, "The base language file the PO file was made from")
      ->required();
  app.add_option("po", options.Po, "The PO file with the translations")->required();
  app.add_option("-o,--output", options.Output, "The language file to write")->required();
  app.add_option("--translated", options.Translated,
                 "An existing translated language file whose locale block, carried header "
                 "fields, name list and fonts are kept where the PO file gives none");
  app.add_option("--codepage", options.CodePage,
                 "Code page to convert the translations into (for example windows-1251); a "
                 "character it cannot hold is refused. Default: the PO file's X-Lng-Codepage, "
                 "else UTF-8");
  app.add_option("--locale", options.Locale,
                 "Fill the locale block from this system locale (for example ru_RU.UTF-8), as "
                 "'lngtool locale --from' does, instead of X-Lng-Locale");
  app.add_flag("--strict", options.Strict,
               "Make every translation problem fatal: nothing is written and the exit code is 1");
  app.footer(std::string(kPoFormHelp) +
             "\nThe output keeps the base's identifiers and property index. The locale block "
             "comes from --locale, else X-Lng-Locale, else --translated, else the base; fonts "
             "from a '# font:' comment, else --translated, else '#. font:', else the base. "
             "Fuzzy and empty translations keep the base text and are reported. Each "
             "translation is checked as 'check --base' checks it (accelerators, format markers, "
             "line breaks, spaces at the ends) and each problem reported; with --strict they "
             "refuse the import. A PO file whose entries do not match the base is refused "
             "(exit 1), naming the entries.");
}

int Run(const TImportPoOptions& options, TToolOutput& output) {
  const auto base = LoadLangFile(options.Base);
  const TLangCatalog catalog(*base);
  std::vector<std::string> warnings;
  const TPoFile po = TPoFile::Read(options.Po, warnings);
  for (const std::string& warning : warnings) output.Err << "warning: " << warning << "\n";
  const TTextCodec codec(options.CodePage.empty() ? po.HeaderField("X-Lng-Codepage")
                                                  : options.CodePage);
  TProblems problems;
  for (const int position : catalog.Repeated()) {
    problems.Add("identifier " + std::to_string(base->Idents(position).Ident) +
                 " is repeated in the base's identifier table");
  }
  const std::vector<TPoMessage> messages = po.Messages();
  const auto matched = MatchMessages(catalog, *base, messages, codec, problems);
  problems.RaiseIfAny(options.Po + " does not match " + options.Base + ":");

  std::unique_ptr<TLangDocument> translated;
  std::optional<TLangCatalog> translatedCatalog;
  if (!options.Translated.empty()) {
    translated = LoadLangFile(options.Translated);
    translatedCatalog.emplace(*translated);
  }
  TLangDocument out(options.Output);
  out.LoadFromBytes(ReadWholeFile(options.Base));
  if (translated) CopyCarriedFields(*translated, out);
  if (options.Locale.empty()) {
    ApplyPoLocale(po, out, codec, problems);
  } else {
    for (const std::string& cut : FillLocaleFromSystem(options.Locale, out, codec)) {
      output.Err << options.Output << ": " << cut << "\n";
    }
  }

  int kept = 0;
  int reported = 0;
  for (std::size_t i = 0; i < matched.size(); ++i) {
    const TLangCatalog::TEntry& entry = catalog.Entries()[i];
    const TPoMessage& message = *matched[i];
    const TvIdentRec& rec = base->Idents(entry.Position);
    std::string text = rec.Str;
    if (message.Fuzzy || message.Str.empty()) {
      output.Err << entry.Key << ": " << (message.Fuzzy ? "fuzzy" : "empty")
                 << " translation; the base text is kept\n";
      ++kept;
    } else {
      std::string refused;
      const auto bytes = codec.FromUtf8(FromPoText(message.Str, rec.Str), refused);
      if (!bytes) {
        problems.Add(entry.Key + ": the translation holds " + refused + ", which " +
                     (codec.CodePage().empty() ? std::string("UTF-8") : codec.CodePage()) +
                     " cannot hold");
        continue;
      }
      text = *bytes;
      for (const std::string& difference : CompareTranslation(rec.Str, text)) {
        if (options.Strict) {
          problems.Add(entry.Key + ": " + difference);
        } else {
          output.Err << options.Po << ": " << entry.Key << ": " << difference << "\n";
          ++reported;
        }
      }
    }
    std::optional<TFontNotation> font = CommentFont(message.Comments, entry.Key, codec, problems);
    const TLangCatalog::TEntry* other =
        translatedCatalog ? translatedCatalog->Find(entry.Key) : nullptr;
    if (!font && other)
      font = FontNotationOf(*translated, translated->Idents(other->Position).Font);
    if (!font) font = CommentFont(message.ExtractedComments, entry.Key, codec, problems);
    const std::uint16_t number =
        font ? FontNumber(out, *font, rec.Font, entry.Key, problems) : rec.Font;
    out.SetEntry(entry.Position, std::move(text), number);
  }
  problems.RaiseIfAny("cannot write " + options.Output + ":");
  out.Save();
  output.Err << options.Output << ": " << matched.size() - static_cast<std::size_t>(kept)
             << " translations, " << kept << " base texts kept";
  if (reported > 0) output.Err << ", " << reported << (reported == 1 ? " problem" : " problems");
  output.Err << "\n";
  return ExitOk;
}

}  // namespace

const TCommandSpec kImportPoCommand{
    "import-po", "Write a translated language file from BASE.lng and the translations of a PO file",
    MakeCommand<TImportPoOptions, Declare, Run>};

}  // namespace vessa::lngtool
