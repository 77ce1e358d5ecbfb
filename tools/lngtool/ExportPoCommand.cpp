#include "tools/lngtool/ExportPoCommand.h"

#include <filesystem>
#include <optional>

#include "tools/lngtool/FontNotation.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

const char* const kPoFormHelp =
    "PO form: one message per identifier table entry. msgctxt is \"Form|Property.Path\" for "
    "an entry the property index names (the first pair when several do; the others follow in "
    "'#. also:' comments), \"#<identifier>\" for a message no index entry names. msgid is the "
    "base text, msgstr the translation. Extracted comments give '#. ident: N' and '#. font: "
    "Name,Size,Style' (style: regular, or bold, italic, underline, strikeout and 0xNN for the "
    "bits 4 to 7, joined by '+'). A translator's comment '# font: Name,Size,Style' or '# "
    "font: none' sets the translation's font. Texts whose line breaks are all CR LF show them "
    "as plain line breaks. Header fields: X-Lng-Locale holds the locale block as JSON (as in "
    "the JSON form's Header), X-Lng-Codepage the code page of --codepage.";

namespace {

std::string Header(const std::string& base, const std::string& codePage,
                   const std::string& locale) {
  std::string header = "Project-Id-Version: " + std::filesystem::path(base).stem().string() +
                       "\n"
                       "MIME-Version: 1.0\n"
                       "Content-Type: text/plain; charset=UTF-8\n"
                       "Content-Transfer-Encoding: 8bit\n"
                       "X-Generator: lngtool\n"
                       "X-Lng-Base: " +
                       std::filesystem::path(base).filename().string() + "\n";
  if (!codePage.empty()) header += "X-Lng-Codepage: " + codePage + "\n";
  if (!locale.empty()) header += "X-Lng-Locale: " + locale + "\n";
  return header;
}

// The extracted comments of one message, or nothing when the font name does not convert.
// "font: none" is written only where it differs from the base, which has a font there.
std::optional<std::string> Comments(const TLangCatalog::TEntry& entry, TFontNotation font,
                                    bool baseHasFont, const TTextCodec& codec) {
  std::string comments = "ident: " + std::to_string(entry.Ident) + "\n";
  if (!font.None) {
    const auto name = codec.ToUtf8(font.Name);
    if (!name) return std::nullopt;
    font.Name = *name;
  }
  if (!font.None || baseHasFont) comments += "font: " + FormatFontNotation(font) + "\n";
  for (const std::string& key : entry.OtherKeys) comments += "also: " + key + "\n";
  return comments;
}

}  // namespace

void TExportPoCommand::Declare(CLI::App& app) {
  app.add_option("base", FBase, "The base language file, whose texts become the msgids")
      ->required();
  app.add_option("translated", FTranslated,
                 "A language file whose texts become the msgstrs (matched by msgctxt)");
  app.add_option("-o,--output", FOutput, "The PO file to write")->required();
  AddCodePageOption(app, FCodePage);
  app.footer(kPoFormHelp);
}

int TExportPoCommand::Run(TToolOutput&) {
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
  std::string locale;
  if (!FTranslated.empty()) {
    translated = LoadLangFile(FTranslated);
    translatedCatalog.emplace(*translated);
    locale = LocaleToJson(translated->Header(), codec).dump();
  }
  TPoFile po(Header(FBase, FCodePage, locale));
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    const TvIdentRec& rec = base->Idents(entry.Position);
    const TLangCatalog::TEntry* other =
        translatedCatalog ? translatedCatalog->Find(entry.Key) : nullptr;
    const TvIdentRec* translation = other ? &translated->Idents(other->Position) : nullptr;
    const auto id = ToPoMessage(rec.Str, codec);
    const auto str = translation ? ToPoMessage(translation->Str, codec) : std::string();
    const TFontNotation baseFont = FontNotationOf(*base, rec.Font);
    const auto comments =
        Comments(entry, translation ? FontNotationOf(*translated, translation->Font) : baseFont,
                 !baseFont.None, codec);
    if (!id || !str || !comments) {
      problems.push_back(entry.Key + ": the " +
                         (!id    ? "base text"
                          : !str ? "translation"
                                 : "font name") +
                         " has " + NotConvertedReason(codec));
      continue;
    }
    po.Add(entry.Key, *id, *str, *comments);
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
