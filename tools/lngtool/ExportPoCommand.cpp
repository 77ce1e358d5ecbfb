// lngtool export-po: the texts of a base language as a gettext template (.pot), or as a PO
// file with the translations of another language when one is given, for translators' tools.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/DesignerNotes.h"
#include "tools/lngtool/FontNotation.h"
#include "tools/lngtool/FormHelp.h"
#include "tools/lngtool/FormatMarkers.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/LangDocument.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/MessageCatalogue.h"
#include "tools/lngtool/MessagePatterns.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/PoHeader.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/ReviewContext.h"
#include "tools/lngtool/SystemLocale.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// The font comments of one message, or nothing when a font name does not convert: the base's
// font as an extracted comment, and the translation's as the translator's comment where it
// differs from the base's.
struct TFontComments {
  // Ends with its own line break, so that ExtractedComments can append it directly.
  std::string Extracted;
  // Carries no trailing line break, because Run appends the empty-translation mark after a "\n"
  // separator only when this is non-empty.
  std::string Translator;
};

// Takes `font` by value, so converting the name to UTF-8 leaves the caller's notation untouched. A
// None font skips conversion and formats as "none".
std::optional<std::string> FontText(TFontNotation font, const TTextCodec& codec) {
  if (!font.None) {
    const auto name = codec.ToUtf8(font.Name);
    if (!name) return std::nullopt;
    font.Name = *name;
  }
  return FormatFontNotation(font);
}

std::optional<TFontComments> FontComments(const TFontNotation& base,
                                          const std::optional<TFontNotation>& translation,
                                          const TTextCodec& codec) {
  TFontComments comments;
  // A base entry with no font gives no extracted font comment at all.
  if (!base.None) {
    const auto text = FontText(base, codec);
    if (!text) return std::nullopt;
    comments.Extracted = "font: " + *text + "\n";
  }
  // The comparison covers name, size, style and None. A translation with the same font as the
  // base, such as Tahoma,8,bold in both, leaves Translator empty, while a translation with no font
  // against a base font gives "font: none".
  if (translation && *translation != base) {
    const auto text = FontText(*translation, codec);
    if (!text) return std::nullopt;
    comments.Translator = "font: " + *text;
  }
  return comments;
}

// A program message's name and note from the catalogue, for translators.
std::string CatalogueComments(const TLangCatalog::TEntry& entry,
                              const std::optional<TMessageCatalogue>& catalogue) {
  // Only keys beginning with '#' are looked up in the catalogue. An entry that the property index
  // names gets no catalogue comments even with --messages.
  if (!catalogue || !entry.Key.starts_with("#")) return "";
  const TCatalogueMessage* message = catalogue->FindIdent(entry.Ident);
  if (message == nullptr) return "";
  std::string comments = "name: " + message->Name + "\n";
  if (!message->Note.empty()) comments += message->Note + "\n";
  return comments;
}

std::string ExtractedComments(const TLangCatalog::TEntry& entry, const std::string& font,
                              const std::optional<TMessageCatalogue>& catalogue,
                              const TDesignerNotes& notes) {
  // The comment order is fixed: the ident, then the catalogue's name and note, then the designer
  // notes for the key, then the base font, then one "also:" line per further key.
  std::string comments = "ident: " + std::to_string(entry.Ident) + "\n" +
                         CatalogueComments(entry, catalogue) + notes.CommentsOf(entry.Key) + font;
  for (const std::string& key : entry.OtherKeys) comments += "also: " + key + "\n";
  return comments;
}

// Where the entry's text appears in the review's pictures: under its own key, else under one
// of the further keys that name the same identifier.
const TTextPlace* FindPlace(const TReviewContext& context, const TLangCatalog::TEntry& entry) {
  if (const TTextPlace* place = context.Find(entry.Key)) return place;
  for (const std::string& key : entry.OtherKeys) {
    if (const TTextPlace* place = context.Find(key)) return place;
  }
  return nullptr;
}

// The file name without directory or extension: "out/ru.po" gives "ru". It serves as the default
// Language and as the review's language names.
std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

struct TExportPoOptions {
  std::string Base;
  std::string Translated;
  std::string Output;
  std::string CodePage;
  bool Template = false;
  std::string Language;
  std::string Project;
  std::string Locale;
  std::string Messages;
  std::vector<std::string> Forms;
  std::string Context;
};

// The locale block for X-Lng-Locale as JSON, or empty for none.
std::string LocaleJson(const TExportPoOptions& options, const TLangDocument* translated,
                       const TTextCodec& codec, TToolOutput& output) {
  // Without --locale, the translated file's header supplies the locale block. With neither (for
  // example a template), the field stays empty.
  if (options.Locale.empty()) {
    return translated ? LocaleToJson(translated->Header(), codec).dump() : "";
  }
  // A scratch document holds the header, starting from the translated one when given.
  // FillLocaleFromSystem writes the system locale's values into it, and each string it returns is
  // reported on Err, prefixed with the output path.
  TLangDocument file(options.Output);
  if (translated) file.Header() = translated->Header();
  for (const std::string& cut : FillLocaleFromSystem(options.Locale, file, codec)) {
    output.Err << options.Output << ": X-Lng-Locale: " << cut << "\n";
  }
  return LocaleToJson(file.Header(), codec).dump();
}

void Declare(CLI::App& app, TExportPoOptions& options) {
  app.add_option("base", options.Base, "The base language file, whose texts become the msgids")
      ->required();
  auto* translated =
      app.add_option("translated", options.Translated,
                     "A language file whose texts become the msgstrs (matched by msgctxt)");
  app.add_option("-o,--output", options.Output, "The PO file or template to write")->required();
  // A template has no translations, so --template cannot be combined with TRANSLATED, nor (below)
  // with --locale.
  app.add_flag("--template", options.Template,
               "Write a template (.pot): empty msgstrs, the translator's header fields empty, "
               "for msginit, msgmerge and translators' editors")
      ->excludes(translated);
  app.add_option("--language", options.Language,
                 "The Language header field. Default: the output file's name without its "
                 "extension (ru.po gives ru)");
  app.add_option("--project", options.Project,
                 "The Project-Id-Version header field. Default: empty");
  app.add_option("--locale", options.Locale,
                 "Give X-Lng-Locale the locale block of this system locale (for example "
                 "ru_RU.UTF-8), as 'lngtool locale --from' reads it, instead of TRANSLATED's")
      ->excludes("--template");
  app.add_option("--messages", options.Messages,
                 "The program's message catalogue: each message's name and note go to the "
                 "translators as extracted comments");
  app.add_option("--forms", options.Forms,
                 "Qt Designer forms (.ui) whose texts the base holds: each text's comment "
                 "(disambiguation) and extracomment go to the translators as extracted "
                 "comments, since a language file has no room for them")
      ->expected(1, -1);
  app.add_option("--context", options.Context,
                 "A review run's directory (a program's --review DIR): each message gets the "
                 "picture and the rectangle where its text appears, as a reference (#:) and an "
                 "extracted comment (#.), from the pictures of TRANSLATED's language when the "
                 "review has them, else of BASE's, else of its first real language");
  AddCodePageOption(app, options.CodePage);
  app.footer(kPoFormHelp);
}

int Run(const TExportPoOptions& options, TToolOutput& output) {
  const TTextCodec codec(options.CodePage);
  const auto base = LoadLangFile(options.Base);
  const TLangCatalog catalog(*base);
  // The catalogue is read only when --messages is given. Without it, CatalogueComments returns
  // nothing for every entry.
  const auto messages = options.Messages.empty()
                            ? std::nullopt
                            : std::optional(TMessageCatalogue::Read(options.Messages));
  const TDesignerNotes notes = TDesignerNotes::Read(options.Forms);
  std::vector<std::string> problems;
  // Problems are collected and not thrown at once, so a single failed run reports every repeated
  // identifier and every text that does not convert.
  for (const int position : catalog.Repeated()) {
    problems.push_back("identifier " + std::to_string(base->Idents(position).Ident) +
                       " is repeated in the identifier table");
  }
  std::unique_ptr<TLangDocument> translated;
  std::optional<TLangCatalog> translatedCatalog;
  // Fields in the order of TPoHeaderFields. Language defaults to the output's stem, the base is
  // named without its directory, and Locale is filled in below, once the translated file is
  // loaded.
  TPoHeaderFields fields{options.Template,
                         options.Project,
                         options.Language.empty() ? Stem(options.Output) : options.Language,
                         std::filesystem::path(options.Base).filename().string(),
                         options.CodePage,
                         ""};
  if (!options.Translated.empty()) {
    translated = LoadLangFile(options.Translated);
    translatedCatalog.emplace(*translated);
  }
  fields.Locale = LocaleJson(options, translated.get(), codec, output);
  const std::optional<TReviewContext> context =
      options.Context.empty()
          ? std::nullopt
          : std::optional(TReviewContext::Read(
                options.Context,
                {options.Translated.empty() ? "" : Stem(options.Translated), Stem(options.Base)}));
  // The header is dated with the current time, so two runs on the same input can differ in that
  // header field.
  TPoFile po(PoHeaderText(fields, std::time(nullptr)), options.Template);
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    const TvIdentRec& rec = base->Idents(entry.Position);
    // Translations are matched by key, the msgctxt. A base entry that the translated file lacks
    // gets an empty msgstr and no empty-translation mark.
    const TLangCatalog::TEntry* other =
        translatedCatalog ? translatedCatalog->Find(entry.Key) : nullptr;
    const std::optional<TvIdentRec> translation =
        other ? std::optional(translated->Idents(other->Position)) : std::nullopt;
    // ToPoMessage gives nothing when the text does not convert with the codec. The check below
    // records which part failed.
    const auto id = ToPoMessage(rec.Str, codec);
    const auto str = translation ? ToPoMessage(translation->Str, codec) : std::string();
    const auto fonts = FontComments(
        FontNotationOf(*base, rec.Font),
        translation ? std::optional(FontNotationOf(*translated, translation->Font)) : std::nullopt,
        codec);
    // One failing part skips the whole message, and the first failing part in the order base text,
    // translation, font is named: for example "#12: the translation has ..." followed by the
    // codec's reason.
    if (!id || !str || !fonts) {
      problems.push_back(entry.Key + ": the " +
                         (!id    ? "base text"
                          : !str ? "translation"
                                 : "font name") +
                         " has " + NotConvertedReason(codec));
      continue;
    }
    TPoMessage message;
    message.HasContext = true;
    message.Context = entry.Key;
    message.Id = *id;
    message.Str = *str;
    message.IcuFormat = IsMessagePattern(entry.Key, *id);
    // A pattern's '%' is plain text, never a printf marker.
    message.CFormat = !message.IcuFormat && IsCFormat(*id);
    message.ExtractedComments = ExtractedComments(entry, fonts->Extracted, messages, notes);
    // Without --context, or when no key of the entry has a place, the message gets no reference
    // and no place comment.
    if (const TTextPlace* place = context ? FindPlace(*context, entry) : nullptr) {
      message.ExtractedComments += PlaceComment(*place) + "\n";
      message.References.push_back(place->Picture);
    }
    message.Comments = fonts->Translator;
    // The mark separates a translation that is deliberately empty from a missing one, which an
    // empty msgstr alone cannot. An empty base text gets no mark.
    if (translation && translation->Str.empty() && !rec.Str.empty()) {
      message.Comments +=
          (message.Comments.empty() ? "" : "\n") + std::string(kEmptyTranslationComment);
    }
    po.Add(message);
  }
  // Any problem means nothing is written. Every problem goes into one error with exit code
  // ExitProblems, so an output file is never left half-filled.
  if (!problems.empty()) {
    std::string message = "cannot write " + options.Output + ":";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw ELngTool(message, ExitProblems);
  }
  po.Write(options.Output);
  return ExitOk;
}

}  // namespace

// Registers export-po. MakeCommand ties TExportPoOptions to Declare and Run.
const TSubcommand kExportPoCommand{
    "export-po",
    "Write the texts of BASE.lng as a gettext template (--template), or as a PO file with the "
    "translations of TRANSLATED.lng when it is given",
    MakeCommand<TExportPoOptions, Declare, Run>};

}  // namespace vessa::lngtool
