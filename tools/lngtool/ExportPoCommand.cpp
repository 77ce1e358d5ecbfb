#include "tools/lngtool/ExportPoCommand.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "tools/lngtool/FontNotation.h"
#include "tools/lngtool/FormatMarkers.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/PoHeader.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/SystemLocale.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

const char* const kPoFormHelp =
    "PO form: one message per identifier table entry. msgctxt is \"Form|Property.Path\" for "
    "an entry the property index names (the first pair when several do; the others follow in "
    "'#. also:' comments), \"#<identifier>\" for a message no index entry names. msgid is the "
    "base text, msgstr the translation; a text with printf markers is flagged c-format. "
    "Extracted comments give '#. ident: N' and the base's font, '#. font: Name,Size,Style' "
    "(style: regular, or bold, italic, underline, strikeout and 0xNN for the bits 4 to 7, "
    "joined by '+'). A translator's comment '# font: Name,Size,Style' or '# font: none' sets "
    "the translation's font; '# translation: empty' marks a translation left empty on purpose, "
    "which an empty msgstr alone does not say. Texts whose line breaks are all CR LF show them as "
    "plain line "
    "breaks. Header: Language, Project-Id-Version and the other fields gettext expects, no "
    "Plural-Forms (there are no plural forms); X-Accelerator-Marker: &; X-Lng-Locale holds the "
    "locale block as JSON (as in the JSON form's Header), X-Lng-Codepage the code page of "
    "--codepage.";

namespace {

// The font comments of one message, or nothing when a font name does not convert: the base's
// font as an extracted comment, and the translation's as the translator's comment where it
// differs from the base's.
struct TFontComments {
  std::string Extracted;
  std::string Translator;
};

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
  if (!base.None) {
    const auto text = FontText(base, codec);
    if (!text) return std::nullopt;
    comments.Extracted = "font: " + *text + "\n";
  }
  if (translation && *translation != base) {
    const auto text = FontText(*translation, codec);
    if (!text) return std::nullopt;
    comments.Translator = "font: " + *text;
  }
  return comments;
}

std::string ExtractedComments(const TLangCatalog::TEntry& entry, const std::string& font) {
  std::string comments = "ident: " + std::to_string(entry.Ident) + "\n" + font;
  for (const std::string& key : entry.OtherKeys) comments += "also: " + key + "\n";
  return comments;
}

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

std::string TExportPoCommand::LocaleJson(const TLangDocument* translated, const TTextCodec& codec,
                                         TToolOutput& output) const {
  if (FLocale.empty()) return translated ? LocaleToJson(translated->Header(), codec).dump() : "";
  TLangDocument file(FOutput);
  if (translated) file.Header() = translated->Header();
  for (const std::string& cut : FillLocaleFromSystem(FLocale, file, codec)) {
    output.Err << FOutput << ": X-Lng-Locale: " << cut << "\n";
  }
  return LocaleToJson(file.Header(), codec).dump();
}

void TExportPoCommand::Declare(CLI::App& app) {
  app.add_option("base", FBase, "The base language file, whose texts become the msgids")
      ->required();
  auto* translated =
      app.add_option("translated", FTranslated,
                     "A language file whose texts become the msgstrs (matched by msgctxt)");
  app.add_option("-o,--output", FOutput, "The PO file or template to write")->required();
  app.add_flag("--template", FTemplate,
               "Write a template (.pot): empty msgstrs, the translator's header fields empty, "
               "for msginit, msgmerge and translators' editors")
      ->excludes(translated);
  app.add_option("--language", FLanguage,
                 "The Language header field. Default: the output file's name without its "
                 "extension (ru.po gives ru)");
  app.add_option("--project", FProject, "The Project-Id-Version header field. Default: empty");
  app.add_option("--locale", FLocale,
                 "Give X-Lng-Locale the locale block of this system locale (for example "
                 "ru_RU.UTF-8), as 'lngtool locale --from' reads it, instead of TRANSLATED's")
      ->excludes("--template");
  AddCodePageOption(app, FCodePage);
  app.footer(kPoFormHelp);
}

int TExportPoCommand::Run(TToolOutput& output) {
  const TTextCodec codec(FCodePage);
  const auto base = LoadLangFile(FBase);
  const TLangCatalog catalog(*base);
  std::vector<std::string> problems;
  for (const int position : catalog.Repeated()) {
    problems.push_back("identifier " + std::to_string(base->Idents(position).Ident) +
                       " is repeated in the identifier table");
  }
  std::unique_ptr<TLangDocument> translated;
  std::optional<TLangCatalog> translatedCatalog;
  TPoHeaderFields fields{FTemplate,
                         FProject,
                         FLanguage.empty() ? Stem(FOutput) : FLanguage,
                         std::filesystem::path(FBase).filename().string(),
                         FCodePage,
                         ""};
  if (!FTranslated.empty()) {
    translated = LoadLangFile(FTranslated);
    translatedCatalog.emplace(*translated);
  }
  fields.Locale = LocaleJson(translated.get(), codec, output);
  TPoFile po(PoHeaderText(fields, std::time(nullptr)), FTemplate);
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    const TvIdentRec& rec = base->Idents(entry.Position);
    const TLangCatalog::TEntry* other =
        translatedCatalog ? translatedCatalog->Find(entry.Key) : nullptr;
    const std::optional<TvIdentRec> translation =
        other ? std::optional(translated->Idents(other->Position)) : std::nullopt;
    const auto id = ToPoMessage(rec.Str, codec);
    const auto str = translation ? ToPoMessage(translation->Str, codec) : std::string();
    const auto fonts = FontComments(
        FontNotationOf(*base, rec.Font),
        translation ? std::optional(FontNotationOf(*translated, translation->Font)) : std::nullopt,
        codec);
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
    message.CFormat = IsCFormat(*id);
    message.ExtractedComments = ExtractedComments(entry, fonts->Extracted);
    message.Comments = fonts->Translator;
    if (translation && translation->Str.empty() && !rec.Str.empty()) {
      message.Comments +=
          (message.Comments.empty() ? "" : "\n") + std::string(kEmptyTranslationComment);
    }
    po.Add(message);
  }
  if (!problems.empty()) {
    std::string message = "cannot write " + FOutput + ":";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw ELngTool(message, ExitProblems);
  }
  po.Write(FOutput);
  return ExitOk;
}

}  // namespace vessa::lngtool
