// lngtool import-po: a translated language file from a base language file and a PO file.

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/DisplayText.h"
#include "tools/lngtool/FindingReport.h"
#include "tools/lngtool/FontNotation.h"
#include "tools/lngtool/FormHelp.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/MessagePatterns.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/SystemLocale.h"
#include "tools/lngtool/ToolFiles.h"
#include "tools/lngtool/TranslationChecks.h"
#include "vessa/LanguageLocale.h"

namespace vessa::lngtool {

namespace {

// The report of one import: every finding in the shared form, and a count of the ones that
// refuse the import.
class TImportReport {
 public:
  TImportReport(std::ostream& out, std::string po) : FReport(out), FPo(std::move(po)) {}

  // A finding about the message at `line` of the PO file that refuses the import.
  void Problem(std::size_t line, std::string check, std::string key, std::string message) {
    // This overload files a finding under the PO file; findings about the base file use the
    // TFinding overload with their own path.
    Problem({FPo, line, std::move(check), std::move(key), std::move(message)});
  }
  void Problem(const TFinding& finding) {
    FReport.Add(finding);
    // Only problems are counted, and that count decides RaiseIfProblems; notes are reported but
    // never counted.
    ++FProblems;
  }
  // A finding that does not refuse it.
  void Note(std::size_t line, std::string check, std::string key, std::string message) {
    FReport.Add({FPo, line, std::move(check), std::move(key), std::move(message)});
  }
  // Raises ELngTool (exit 1) with `what` when there were problems.
  void RaiseIfProblems(const std::string& what) {
    if (FProblems == 0) return;
    // The report is closed before throwing, since the caller's own Close is not reached on this
    // path.
    FReport.Close(FPo);
    // Worked: 3 problems with `what` "cannot write x.lng" give "cannot write x.lng: 3 problems
    // reported above" and exit code ExitProblems.
    throw ELngTool(what + ": " + std::to_string(FProblems) +
                       (FProblems == 1 ? " problem" : " problems") + " reported above",
                   ExitProblems);
  }
  void Close() { FReport.Close(FPo); }

 private:
  TFindingReport FReport;
  std::string FPo;
  std::size_t FProblems = 0;
};

// Why a message names no entry of the base.
std::string NoEntryReason(const TPoMessage& message, const TLangCatalog& catalog) {
  const TTextCodec utf8;
  // The most specific reason wins: no msgctxt, then an empty msgctxt, then a path the base files
  // under another key, else no entry at all.
  if (!message.HasContext) {
    return "msgid " + Quote(message.Id, utf8) +
           " has no msgctxt; each message names its entry there (\"Form|Property.Path\" or "
           "\"#<identifier>\")";
  }
  if (message.Context.empty()) {
    return "the msgctxt is empty; each message names its entry there (\"Form|Property.Path\" "
           "or \"#<identifier>\")";
  }
  // FindByOtherKey finds an entry under a path other than its key, so the reason can name the key
  // the msgctxt must give.
  if (const TLangCatalog::TEntry* entry = catalog.FindByOtherKey(message.Context)) {
    return "the base has this path, and files its text under its first path: give msgctxt \"" +
           entry->Key + "\"";
  }
  return "the base has no such entry";
}

// The PO message of each base catalog entry, by the entry's place in the catalog.
std::vector<const TPoMessage*> MatchMessages(const TLangCatalog& catalog, const TLangDocument& base,
                                             const std::string& basePath,
                                             const std::vector<TPoMessage>& messages,
                                             const TTextCodec& codec, TImportReport& report,
                                             const std::string& poPath) {
  const TTextCodec utf8;
  // Both vectors are indexed by the entry's place in catalog.Entries(). `seen` also marks entries
  // claimed by a refused message, so they are not reported again as missing.
  std::vector<const TPoMessage*> matched(catalog.Entries().size(), nullptr);
  std::vector<bool> seen(catalog.Entries().size(), false);
  for (const TPoMessage& message : messages) {
    if (!message.ZeroByteIn.empty()) {
      // A zero byte in msgstr is reported on the msgstr line when that line is known; otherwise on
      // the message's first line. The message then claims no entry.
      report.Problem(
          message.StrLine != 0 && message.ZeroByteIn == "msgstr" ? message.StrLine : message.Line,
          "zero-byte", message.Context,
          "the " + message.ZeroByteIn +
              " holds a zero byte (\\000), which ends a string in a language file");
      continue;
    }
    const TLangCatalog::TEntry* entry =
        message.HasContext ? catalog.Find(message.Context) : nullptr;
    if (message.HasPlural) {
      // The entry is named here, not again as one the PO file lacks.
      if (entry != nullptr) seen[static_cast<std::size_t>(entry - catalog.Entries().data())] = true;
      report.Problem(message.Line, "plural", message.Context,
                     "msgid_plural is not read, since a language file holds one text per "
                     "message; write the forms into the text as an ICU MessageFormat plural: "
                     "{count, plural, one {# file} other {# files}}");
      continue;
    }
    if (entry == nullptr) {
      report.Problem(message.Line, "match", message.Context, NoEntryReason(message, catalog));
      continue;
    }
    const auto index = static_cast<std::size_t>(entry - catalog.Entries().data());
    // A second message for the same entry is refused, and the first message's match stands.
    if (seen[index]) {
      report.Problem(message.Line, "match", message.Context,
                     "a second message for the base entry " + entry->Key);
      continue;
    }
    // The entry counts as seen before the msgid check, so a mismatched msgid is not also reported
    // as a missing entry.
    seen[index] = true;
    // The msgid must equal the base text put into PO form. A base text that cannot be put into
    // that form gives no value and fails the match, quoted as empty.
    const auto expected = ToPoMessage(base.Idents(entry->Position).Str, codec);
    if (!expected || *expected != message.Id) {
      report.Problem(message.Line, "match", message.Context,
                     "msgid " + Quote(message.Id, utf8) + " differs from the base text " +
                         Quote(expected.value_or(""), utf8));
      continue;
    }
    matched[index] = &message;
  }
  // Entries that no message claimed are reported against the base file at the entry's text offset,
  // not against the PO file.
  for (std::size_t i = 0; i < matched.size(); ++i) {
    if (seen[i]) continue;
    const TLangCatalog::TEntry& entry = catalog.Entries()[i];
    report.Problem({basePath, base.TextOffset(entry.Position), "match", entry.Key,
                    "the PO file " + poPath + " lacks this base entry"});
  }
  // Every null slot has raised at least one problem, either here or as a refused message, so once
  // RaiseIfProblems passes, each pointer is non-null.
  return matched;
}

// The font a PO message gives: the translator's "# font:" comment, else nothing here.
std::optional<TFontNotation> CommentFont(const TPoMessage& message, const std::string& comments,
                                         const std::string& key, const TTextCodec& codec,
                                         TImportReport& report) {
  std::string text;
  // Without a "font" field in these comments, the caller tries its next source of a font.
  if (!FindCommentField(comments, "font", text)) return std::nullopt;
  std::string error;
  auto font = ParseFontNotation(text, error);
  // A malformed notation is reported and gives no font, so the caller falls through to its next
  // source.
  if (!font) {
    report.Problem(message.Line, "font", key, error);
    return std::nullopt;
  }
  // A "none" notation has no name to convert.
  if (font->None) return font;
  std::string refused;
  // The name is stored in the output's code page; an empty CodePage() means UTF-8, as the message
  // states.
  const auto name = codec.FromUtf8(font->Name, refused);
  if (!name) {
    report.Problem(message.Line, "font", key,
                   "the font name holds " + refused + ", which " +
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
                         const TPoMessage& message, const std::string& key, TImportReport& report) {
  // For "none", the base number is kept when it already means no font; otherwise font number 0 is
  // used.
  if (font.None) return FontNotationOf(file, baseNumber).None ? baseNumber : 0;
  // Reusing the base's own number comes first, so an unchanged font keeps pointing at the same
  // item.
  if (FontNotationOf(file, baseNumber) == font) return baseNumber;
  for (int i = 0; i < file.FontCount(); ++i) {
    const TvFontItem& item = file.Fonts(i);
    // Items match on name, size and style, and fonts are numbered from 1, so item i is font number
    // i + 1.
    if (item.Name == font.Name && item.Size == font.Size && item.Style == font.Style) {
      return static_cast<std::uint16_t>(i + 1);
    }
  }
  // A file already holding 65,535 items cannot number a new one. The entry keeps its base font,
  // and the recorded problem refuses the import.
  if (file.FontCount() >= std::numeric_limits<std::uint16_t>::max()) {
    report.Problem(message.Line, "font", key,
                   "its font would be font number " + std::to_string(file.FontCount() + 1) +
                       ", above 65535, the most a text can name");
    return baseNumber;
  }
  // The new item's number is AppendFont's result plus one, matching the i + 1 numbering above.
  return static_cast<std::uint16_t>(file.AppendFont(font.Name, font.Size, font.Style) + 1);
}

void CopyCarriedFields(const TvLangFile& from, TLangDocument& to) {
  // The header, font section byte and name list come wholly from the translated file; identifiers
  // and texts remain those of the base copy.
  to.Header() = from.Header();
  to.SetFontSectionByte(from.FontSectionByte());
  // The list is cleared first so that the base's names do not remain beside the copied ones.
  to.NameList().Clear();
  for (int i = 0; i < from.NameList().Count(); ++i) to.NameList().Add(from.NameList().Strings(i));
}

// The names of the locale fields that `given` lacks, in the order of the block.
std::vector<std::string> MissingFields(const TJson& full, const TJson& given) {
  std::vector<std::string> missing;
  for (const auto& item : full.items()) {
    if (!given.contains(item.key())) missing.push_back(item.key());
  }
  return missing;
}

// A partial X-Lng-Locale completed: the fields it lacks come from CLDR's locale of the PO
// file's language, else from the base, as the notice says; never silently from English.
TJson CompleteLocale(const TJson& given, const TPoFile& po, const TLangDocument& file,
                     const TTextCodec& codec, std::ostream& notices) {
  if (!given.is_object()) return given;  // LocaleFromJson names the fault
  // This block, read from the base's header, is the fallback; it is replaced by CLDR's block when
  // Language names a known locale.
  TJson full = LocaleToJson(file.Header(), codec);
  const std::vector<std::string> missing = MissingFields(full, given);
  if (missing.empty()) return given;
  std::string list;
  // Worked: missing fields a and b give the list "a, b".
  for (const std::string& field : missing) list += (list.empty() ? "" : ", ") + field;
  const std::string language = po.HeaderField("Language");
  const std::optional<std::string> id = LanguageLocaleId(language);
  if (id) {
    // CLDR fills an empty scratch document and only its header is read, so the output's header is
    // changed only by LocaleFromJson afterwards.
    TLangDocument scratch("");
    for (const std::string& cut : FillLocaleFromCldr(*id, scratch, codec)) {
      notices << "X-Lng-Locale: " << cut << "\n";
    }
    full = LocaleToJson(scratch.Header(), codec);
    notices << "X-Lng-Locale lacks " << list << "; they come from ICU's CLDR data for " << *id
            << "\n";
  } else {
    notices << "X-Lng-Locale lacks " << list << "; they come from the base, since the PO file's "
            << "Language (\"" << language << "\") names no language ICU knows\n";
  }
  // update overwrites with the given fields, so every field the PO file states wins over a
  // filled-in one.
  full.update(given);
  return full;
}

void ApplyPoLocale(const TPoFile& po, TLangDocument& file, const TTextCodec& codec,
                   TImportReport& report, std::ostream& notices) {
  const std::string locale = po.HeaderField("X-Lng-Locale");
  // Without X-Lng-Locale the header stays as copied, from --translated when given, else from the
  // base.
  if (locale.empty()) return;
  try {
    LocaleFromJson(CompleteLocale(TJson::parse(locale), po, file, codec, notices), file.Header(),
                   codec, "X-Lng-Locale");
  } catch (const TJson::exception& e) {  // a syntax error, or a number no value holds
    report.Problem(0, "locale", "X-Lng-Locale", std::string("not JSON: ") + e.what());
  } catch (const ELngTool& e) {
    report.Problem(0, "locale", "X-Lng-Locale", e.Message());
  }
}

// The locale whose plural rules a translation must follow: that of the PO file's Language,
// else that which the output's name names (russian.lng), else none.
std::string TranslationLocale(const TPoFile& po, const std::string& output) {
  // Worked: with no usable Language, output "out/russian.lng" passes the stem "russian" to
  // LanguageLocaleId; if that names nothing either, the result is empty.
  if (auto id = LanguageLocaleId(po.HeaderField("Language"))) return *id;
  return LanguageLocaleId(std::filesystem::path(output).stem().string()).value_or("");
}

// A program message named for people: its key and, where the PO file gives it, its name.
std::string MessageLabel(const std::string& key, const TPoMessage& message) {
  std::string name;
  // Worked: key K with an extracted "name" field N gives "K (N)"; without that field, just K.
  if (!FindCommentField(message.ExtractedComments, "name", name)) return key;
  return key + " (" + name + ")";
}

// Locale, Translated and BaseLocale are the three ways to choose a locale block for a PO file
// without a header entry.
struct TImportPoOptions {
  std::string Base;
  std::string Po;
  std::string Output;
  std::string Translated;
  std::string CodePage;
  std::string Locale;
  bool BaseLocale = false;
  bool Strict = false;
  std::vector<std::string> Ignored;
};

// Refuses a PO file without a header entry unless an option says whose locale block to take,
// and says whose it takes.
void RefuseOrExplainMissingHeader(const TImportPoOptions& options, const TPoFile& po,
                                  TToolOutput& output) {
  if (po.HasHeader()) return;
  // Without a header there is neither X-Lng-Locale nor Language, so one of these three options
  // must choose the locale block.
  if (options.Locale.empty() && options.Translated.empty() && !options.BaseLocale) {
    throw ELngTool(options.Po +
                       ": no header entry (msgid \"\"), so nothing says whose dates, numbers and "
                       "currency the translation takes; give --base-locale to take the base's, "
                       "or --locale or --translated",
                   ExitProblems);
  }
  // The options are named in the same priority that Run applies: --locale, then --translated, then
  // the base.
  const std::string whose = !options.Locale.empty()       ? "of the system locale " + options.Locale
                            : !options.Translated.empty() ? options.Translated + "'s"
                                                          : options.Base + "'s";
  output.Err << options.Po << ": no header entry; the locale block is " << whose << "\n";
}

void Declare(CLI::App& app, TImportPoOptions& options) {
  // base, po and -o are required; every other option defaults to empty or false, which Run reads
  // as not given.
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
  app.add_flag("--base-locale", options.BaseLocale,
               "Accept a PO file without a header entry and give the translation the base's "
               "locale block");
  app.add_flag("--strict", options.Strict,
               "Make every translation problem fatal: nothing is written and the exit code is 1");
  AddIgnoreOption(app, options.Ignored);
  app.footer(std::string(kPoFormHelp) +
             "\nThe output keeps the base's identifiers and property index. The locale block "
             "comes from --locale (ICU's CLDR data when the system lacks the locale), else "
             "X-Lng-Locale (fields it lacks from CLDR's locale of Language, else the base's, "
             "as a notice says), else --translated, else the base; a PO "
             "file without a header entry is refused unless --locale, --translated or "
             "--base-locale says whose block to take. Fonts come from a '# font:' comment, "
             "else --translated, else '#. font:', else the base. Fuzzy and empty translations "
             "keep the base text and are reported; a translation left empty on purpose carries "
             "the comment '# translation: empty'. Each translation is checked as 'check --base' "
             "checks it, and each finding reported as FILE:LINE: CHECK: KEY: MESSAGE; with "
             "--strict they refuse the import. A program message whose base text is an ICU "
             "MessageFormat pattern must be translated as one: it must parse, keep the base's "
             "arguments and give every plural category of its language (from Language, else "
             "the output's name), or the import is refused; a message with msgid_plural is "
             "refused. A PO file whose entries do not match the base is "
             "refused (exit 1), naming the entries.");
}

int Run(const TImportPoOptions& options, TToolOutput& output) {
  const TCheckSelection selection(options.Ignored);
  // Read once: the output starts as a copy of the base, and a pipe gives its content once.
  const std::vector<std::uint8_t> baseBytes = ReadWholeFile(options.Base);
  const auto base = LoadLangBytes(options.Base, baseBytes);
  const TLangCatalog catalog(*base);
  std::vector<std::string> warnings;
  // Warnings from reading the PO file are printed but stop nothing.
  const TPoFile po = TPoFile::Read(options.Po, warnings);
  for (const std::string& warning : warnings) output.Err << "warning: " << warning << "\n";
  RefuseOrExplainMissingHeader(options, po, output);
  // --codepage overrides X-Lng-Codepage; when both are empty, the codec works in UTF-8.
  const TTextCodec codec(options.CodePage.empty() ? po.HeaderField("X-Lng-Codepage")
                                                  : options.CodePage);
  TImportReport report(output.Err, options.Po);
  // Repeated identifiers in the base are problems too. They are filed before matching so that one
  // RaiseIfProblems covers both.
  for (const int position : catalog.Repeated()) {
    report.Problem({options.Base, base->TextOffset(position), "match",
                    "#" + std::to_string(base->Idents(position).Ident),
                    "the identifier is repeated in the base's identifier table"});
  }
  const std::vector<TPoMessage> messages = po.Messages();
  // Only CompareMessagePatterns uses this, to know which plural categories the translation must
  // give.
  const std::string language = TranslationLocale(po, options.Output);
  const auto matched =
      MatchMessages(catalog, *base, options.Base, messages, codec, report, options.Po);
  // Matching problems stop the run here, before --translated is read or the output is built.
  report.RaiseIfProblems(options.Po + " does not match " + options.Base);

  std::unique_ptr<TLangDocument> translated;
  std::optional<TLangCatalog> translatedCatalog;
  if (!options.Translated.empty()) {
    translated = LoadLangFile(options.Translated);
    // The catalog lets the font of the same key be looked up in --translated.
    translatedCatalog.emplace(*translated);
  }
  TLangDocument out(options.Output);
  // The output starts as the base's exact bytes from the single read above, so identifiers and the
  // property index carry over.
  out.LoadFromBytes(baseBytes);
  // Carried fields are copied before the locale step, so a locale block from the PO file or
  // --locale replaces the one from --translated.
  if (translated) CopyCarriedFields(*translated, out);
  if (options.Locale.empty()) {
    ApplyPoLocale(po, out, codec, report, output.Err);
  } else {
    // Each string FillLocaleFromSystem returns is printed as a notice naming the output.
    for (const std::string& cut : FillLocaleFromSystem(options.Locale, out, codec)) {
      output.Err << options.Output << ": " << cut << "\n";
    }
  }

  // `kept` counts base texts kept for fuzzy or empty messages; `reported` counts findings that
  // were noted, not refused, for the summary.
  int kept = 0;
  int reported = 0;
  for (std::size_t i = 0; i < matched.size(); ++i) {
    const TLangCatalog::TEntry& entry = catalog.Entries()[i];
    // This pointer is non-null, because any null slot raised a problem and RaiseIfProblems then
    // threw.
    const TPoMessage& message = *matched[i];
    const TvIdentRec& rec = base->Idents(entry.Position);
    std::string text = rec.Str;
    // A fuzzy message always keeps the base text. An empty msgstr keeps it too, unless it is
    // marked empty on purpose, in which case the next branch stores an empty text.
    if (message.Fuzzy || (message.Str.empty() && !IsEmptyOnPurpose(message))) {
      report.Note(
          message.StrLine, message.Fuzzy ? "fuzzy" : "untranslated", entry.Key,
          std::string(message.Fuzzy ? "fuzzy" : "empty") + " translation; the base text is kept");
      ++kept;
    } else if (message.Str.empty()) {
      text.clear();
    } else {
      std::string refused;
      const std::string translation = FromPoText(message.Str, rec.Str);
      // A text the code page cannot hold is a problem, and the entry is skipped whole: no checks,
      // no font lookup, no SetEntry.
      const auto bytes = codec.FromUtf8(translation, refused);
      if (!bytes) {
        report.Problem(message.StrLine, "encoding", entry.Key,
                       "the translation holds " + refused + ", which " +
                           (codec.CodePage().empty() ? std::string("UTF-8") : codec.CodePage()) +
                           " cannot hold");
        continue;
      }
      text = *bytes;
      // The checks compare the UTF-8 msgid and msgstr, not the converted bytes.
      for (TCheckFinding& finding :
           CheckTranslation(FromPoText(message.Id, rec.Str), translation, selection)) {
        // Findings that IsPatternSyntaxFinding picks out are skipped, which leaves patterns to the
        // message-pattern check below.
        if (IsPatternSyntaxFinding(entry.Key, message.Id, finding.Check)) continue;
        // --strict turns each finding into a problem; otherwise it becomes a note counted in the
        // summary.
        if (options.Strict) {
          report.Problem(message.StrLine, finding.Check, entry.Key, std::move(finding.Message));
        } else {
          report.Note(message.StrLine, finding.Check, entry.Key, std::move(finding.Message));
          ++reported;
        }
      }
      // A broken pattern fails where the program formats it, so it refuses even without
      // --strict.
      for (std::string& problem : CompareMessagePatterns(entry.Key, FromPoText(message.Id, rec.Str),
                                                         translation, language)) {
        report.Problem(message.StrLine, "message-pattern", MessageLabel(entry.Key, message),
                       std::move(problem));
      }
    }
    // Font sources in order: the translator's "#" comment, the same key's font in --translated,
    // the extracted "#." comment, else the base's font number unchanged.
    std::optional<TFontNotation> font =
        CommentFont(message, message.Comments, entry.Key, codec, report);
    const TLangCatalog::TEntry* other =
        translatedCatalog ? translatedCatalog->Find(entry.Key) : nullptr;
    // A malformed "# font:" also falls through to these sources after it is reported.
    if (!font && other)
      font = FontNotationOf(*translated, translated->Idents(other->Position).Font);
    if (!font) font = CommentFont(message, message.ExtractedComments, entry.Key, codec, report);
    const std::uint16_t number =
        font ? FontNumber(out, *font, rec.Font, message, entry.Key, report) : rec.Font;
    // The stored text is the converted bytes, the base's own bytes when kept, or empty on purpose.
    out.SetEntry(entry.Position, std::move(text), number);
  }
  // Translation, font, locale and --strict problems stop the run here, before Save is called.
  report.RaiseIfProblems("cannot write " + options.Output);
  report.Close();
  out.Save();
  // Worked: 10 matched entries with 2 kept print "out.lng: 8 translations, 2 base texts kept";
  // texts left empty on purpose count as translations.
  output.Err << options.Output << ": " << matched.size() - static_cast<std::size_t>(kept)
             << " translations, " << kept << " base texts kept";
  if (reported > 0) output.Err << ", " << reported << (reported == 1 ? " problem" : " problems");
  output.Err << "\n";
  return ExitOk;
}

}  // namespace

// Declare and Run are passed to MakeCommand as template arguments, together with the options
// struct they share.
const TSubcommand kImportPoCommand{
    "import-po", "Write a translated language file from BASE.lng and the translations of a PO file",
    MakeCommand<TImportPoOptions, Declare, Run>};

}  // namespace vessa::lngtool
