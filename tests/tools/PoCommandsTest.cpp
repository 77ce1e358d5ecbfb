/*
 * Tests lngtool's export-po and import-po commands. Each test writes language files through the
 * test support, runs the tool with Run, and checks its exit code and error lines. PO output is
 * read back with libgettextpo (ReadPo), passed through gettext's msgfmt, msgmerge and msgcat, and
 * the imported language file is reloaded to check its entries, fonts and header. PoText, Message
 * and TranslatedMessages build PO text by hand for the import cases. Here exit code 2 marks a
 * wrong input or unreadable syntax, and 1 marks refused content, in which case no output file is
 * left behind. The last blocks check that TPoFile::HeaderField does not keep header copies and
 * that export with a review report names pictures and rectangles.
 */
#include <gettext-po.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/PoFile.h"

namespace vessa::lngtool::test {
namespace {

// A translation of the sample under other identifiers, as a file captured on its own would
// number them; it lacks AboutBox's label and has a form the base lacks.
void FillRussian(TLangDocument& f) {
  // The sample header is reused and only the currency is changed, so the exported X-Lng-Locale
  // field can be told apart from the base's by "руб.".
  vessa::test::FillSampleHeader(f.Header());
  f.Header().CurrencyString = "руб.";
  // This becomes font 1 of this document; the third argument of AppendIdent below is a 1-based
  // font number, with 0 for no font.
  f.AppendFont("Arial Cyr", 10, 1);
  // Identifiers 11 to 14 differ from the base's, so export has to pair entries by form and
  // property path rather than by identifier.
  f.Props().Add("Form1", "Caption", 11);
  f.Props().Add("Form1", "Button1.Caption", 12);
  f.Props().Add("Form1", "Memo1.Lines.Text", 13);
  // The base has no Form2, so this entry is never exported, and import of the resulting PO file
  // leaves it out.
  f.Props().Add("Form2", "Caption", 14);
  f.AppendIdent(11, "Главное окно", 1);
  f.AppendIdent(12, "&Открыть", 0);
  // The language file keeps "\r\n"; in the PO file the same text reads as "\n".
  f.AppendIdent(13, "Строка один\r\nСтрока два", 0);
  f.AppendIdent(14, "Другая форма", 0);
  // Identifier 21 has no property path and so is exported under the context "#21".
  f.AppendIdent(21, "Выйти?", 0);
}

// One PO message as libgettextpo reports it: Extracted holds the "#." comments the tool writes,
// Comments the translator's "# " comments, and the two flags the fuzzy and c-format marks.
struct TReadMessage {
  std::string Id, Str, Extracted, Comments;
  bool Fuzzy = false;
  bool CFormat = false;
};

// Both handlers drop libgettextpo's diagnostics, so a parse failure shows only as a null file,
// which the caller checks.
void IgnoreError(int, po_message_t, const char*, size_t, size_t, int, const char*) {}
void IgnoreError2(int, po_message_t, const char*, size_t, size_t, int, const char*, po_message_t,
                  const char*, size_t, size_t, int, const char*) {}

// The messages of a PO file by context, read with libgettextpo itself.
std::map<std::string, TReadMessage> ReadPo(const std::string& path, std::string& header) {
  const po_xerror_handler handler{IgnoreError, IgnoreError2};
  po_file_t file = po_file_read(path.c_str(), &handler);
  EXPECT_NE(file, nullptr);
  std::map<std::string, TReadMessage> messages;
  // An empty map makes later at() lookups throw std::out_of_range, which fails the test instead of
  // touching a null file.
  if (file == nullptr) return messages;
  // The header comes as a copy the caller frees, whatever its declaration says.
  const std::unique_ptr<char, decltype(&std::free)> headerCopy(
      const_cast<char*>(po_file_domain_header(file, nullptr)), &std::free);
  // A file without a header entry yields an empty header string.
  header = headerCopy != nullptr ? headerCopy.get() : "";
  po_message_iterator_t it = po_message_iterator(file, nullptr);
  while (po_message_t m = po_next_message(it)) {
    // Messages without a context, the header entry among them, are skipped because the map is
    // keyed by msgctxt.
    if (po_message_msgctxt(m) == nullptr) continue;
    // Two messages with the same context would leave only the later one in the map.
    messages[po_message_msgctxt(m)] = {po_message_msgid(m),
                                       po_message_msgstr(m),
                                       po_message_extracted_comments(m),
                                       po_message_comments(m),
                                       po_message_is_fuzzy(m) != 0,
                                       po_message_is_format(m, "c-format") != 0};
  }
  // The iterator is freed before the file it walks.
  po_message_iterator_free(it);
  po_file_free(file);
  return messages;
}

// A PO file as a translator's tool leaves it.
std::string PoText(const std::string& messages) {
  // The header holds only the charset, so import finds no X-Lng-Locale or other tool fields in it.
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + messages;
}

// Text in `before` goes ahead of msgctxt, so comments and flags such as "#, fuzzy\n" attach to
// this message. Nothing is escaped, so callers write PO escapes such as "\\n" themselves.
std::string Message(const std::string& context, const std::string& id, const std::string& str,
                    const std::string& before = "") {
  return before + "msgctxt \"" + context + "\"\nmsgid \"" + id + "\"\nmsgstr \"" + str + "\"\n\n";
}

// The messages of the sample with translations, one of each kind the tests need.
std::string TranslatedMessages(const std::string& captionPrefix = "") {
  // captionPrefix applies only to the Form1|Caption message; the button's msgstr is left empty to
  // be reported as untranslated, and #21 carries a font comment that import turns into a new font.
  return Message("Form1|Caption", "Main window", "Главное окно", captionPrefix) +
         Message("Form1|Button1.Caption", "&Open", "") +
         Message("Form1|Memo1.Lines.Text", "Line one\\nLine two", "Строка один\\nСтрока два") +
         Message("AboutBox|Label1.Caption", "", "") +
         Message("#21", "Quit?", "Выйти?", "# font: Courier New,12,italic+0x80\n");
}

using PoCommandsTest = TToolTest;

// A base and a translation in: each base entry out once, with the translation's text and font
// notes.
TEST_F(PoCommandsTest, ExportWritesOneMessagePerEntryWithContextTranslationAndComments) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", FillRussian);
  const TRun run = Run({"export-po", base, russian, "-o", File("ru.po")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  std::string header;
  const auto messages = ReadPo(File("ru.po"), header);
  // Four property paths and #21 make five; the translation's Form2|Caption has no base entry and
  // is not exported.
  ASSERT_EQ(messages.size(), 5u);
  const TReadMessage& caption = messages.at("Form1|Caption");
  EXPECT_EQ(caption.Id, "Main window");
  EXPECT_EQ(caption.Str, "Главное окно");
  // The base's font is extracted; the translation's, where it differs, is the translator's.
  EXPECT_EQ(caption.Extracted, "ident: 1\nfont: Tahoma,8,regular\n");
  EXPECT_EQ(caption.Comments, "font: Arial Cyr,10,bold\n");
  const TReadMessage& memo = messages.at("Form1|Memo1.Lines.Text");
  EXPECT_EQ(memo.Id, "Line one\nLine two");
  EXPECT_EQ(memo.Str, "Строка один\nСтрока два");
  // The translation has no font where the base has one.
  EXPECT_EQ(messages.at("Form1|Button1.Caption").Comments, "font: none\n");
  // An empty comment shows that no font line is written when the translation's font agrees with
  // the base's.
  EXPECT_EQ(messages.at("Form1|Memo1.Lines.Text").Comments, "");
  // The translation lacks AboutBox's label, so its msgstr is empty.
  EXPECT_EQ(messages.at("AboutBox|Label1.Caption").Str, "");
  EXPECT_EQ(messages.at("#21").Str, "Выйти?");
  // Only the identifier is extracted for this entry: it has no property path and no font line.
  EXPECT_EQ(messages.at("#21").Extracted, "ident: 21\n");
  // The translation's locale block goes into the header as JSON, starting with its currency.
  EXPECT_NE(header.find("X-Lng-Locale: {\"CurrencyString\":\"руб.\""), std::string::npos) << header;
}

// The header fields gettext's tools expect, and the template beside the PO file.
TEST_F(PoCommandsTest, ExportWritesAConventionalHeaderAndATemplate) {
  // One export with a translation and a project name, one with only a base and an explicit
  // language, and one template.
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", FillRussian);
  ASSERT_EQ(Run({"export-po", base, russian, "-o", File("ru.po"), "--project", "Demo 1.0"}).Code,
            0);
  ASSERT_EQ(Run({"export-po", base, "-o", File("de.po"), "--language", "de_DE"}).Code, 0);
  ASSERT_EQ(Run({"export-po", "--template", base, "-o", File("english.pot")}).Code, 0);
  std::string ru, de, pot;
  ReadPo(File("ru.po"), ru);
  ReadPo(File("de.po"), de);
  const auto templateMessages = ReadPo(File("english.pot"), pot);
  // The dates are matched only up to the first digit of the year, so the test does not depend on
  // the clock.
  for (const char* field : {"Project-Id-Version: Demo 1.0\n", "Language: ru\n",
                            "PO-Revision-Date: 2", "POT-Creation-Date: 2", "Last-Translator: \n",
                            "Language-Team: \n", "Content-Type: text/plain; charset=UTF-8\n",
                            "X-Accelerator-Marker: &\n", "X-Lng-Base: english.lng\n"}) {
    EXPECT_NE(ru.find(field), std::string::npos) << field << "\n" << ru;
  }
  // No plural forms are declared in the header.
  EXPECT_EQ(ru.find("Plural-Forms"), std::string::npos);
  EXPECT_NE(de.find("Language: de_DE\n"), std::string::npos) << de;
  EXPECT_NE(pot.find("POT-Creation-Date: 2"), std::string::npos) << pot;
  // The template leaves Language empty and carries no locale block, since it stands for no
  // translation.
  EXPECT_NE(pot.find("Language: \n"), std::string::npos) << pot;
  EXPECT_EQ(pot.find("X-Lng-Locale"), std::string::npos) << pot;
  // A template's header is marked fuzzy, as gettext's own templates are.
  EXPECT_TRUE(ReadText(File("english.pot")).starts_with("#, fuzzy\nmsgid \"\"\n"));
  ASSERT_EQ(templateMessages.size(), 5u);
  // Every template message is untranslated.
  for (const auto& [context, message] : templateMessages) EXPECT_EQ(message.Str, "") << context;
  // A template taken together with a translation is refused as a wrong input, code 2.
  EXPECT_EQ(Run({"export-po", "--template", base, russian, "-o", File("x.pot")}).Code, 2);
}

// msgfmt -c checks what lngtool checks only where the file says so: the c-format flag and
// the accelerator mark. Both must agree about a correct file and about a faulty one.
TEST_F(PoCommandsTest, MsgfmtFindsNothingInWhatExportWritesAndAgreesAboutMistakes) {
  // Each call returns a filler that captures its texts by value and gives them the paths
  // Form1|Files, Open, Share, Memo and Empty with identifiers 1 upward, all in font 1. At most
  // five texts fit, one for each path.
  const auto fill = [](const std::vector<std::string>& texts) {
    return [texts](TLangDocument& f) {
      f.AppendFont("Tahoma", 8, 0);
      const char* paths[] = {"Files", "Open", "Share", "Memo", "Empty"};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto ident = static_cast<std::uint16_t>(i + 1);
        f.Props().Add("Form1", paths[i], ident);
        f.AppendIdent(ident, texts[i], 1);
      }
    };
  };
  // The base holds a printf text, an accelerator, a lone percent sign, a text ending in a line
  // break, and an empty text.
  const std::string base = WriteLang(
      "english.lng", fill({"%d files in %s", "&Open", "100% sure", "Line1\r\nLine2\r\n", ""}));
  const std::string good = WriteLang(
      "good.lng", fill({"%d файлов в %s", "&Открыть", "100% точно", "Строка1\r\nСтрока2\r\n", ""}));
  // The faulty translation swaps the two markers, drops the "&" and loses the final line break,
  // one mistake of each kind.
  const std::string bad = WriteLang(
      "bad.lng", fill({"%s файлов в %d", "Открыть", "100% точно", "Строка1\r\nСтрока2", ""}));
  for (const auto& [lang, po] : {std::pair(good, "good.po"), std::pair(bad, "bad.po")}) {
    ASSERT_EQ(Run({"export-po", base, lang, "-o", File(po)}).Code, 0);
  }
  ASSERT_EQ(Run({"export-po", base, "-o", File("plain.po")}).Code, 0);
  ASSERT_EQ(Run({"export-po", "--template", base, "-o", File("english.pot")}).Code, 0);
  // --check-accelerators=& matches the X-Accelerator-Marker the export writes; output goes to
  // /dev/null, as only the verdict counts.
  const auto msgfmt = [&](const std::string& po) {
    return RunProgram({"msgfmt", "--check", "--check-format", "--check-accelerators=&", "-o",
                       "/dev/null", File(po)});
  };
  // The good translation and the base-only export must pass with nothing on standard error.
  for (const char* po : {"good.po", "plain.po"}) {
    const TRun run = msgfmt(po);
    EXPECT_EQ(run.Code, 0) << po << "\n" << run.Err;
    EXPECT_EQ(run.Err, "") << po;
  }
  // A template names no language, and says nothing else msgfmt would warn about.
  const TRun pot = msgfmt("english.pot");
  EXPECT_EQ(pot.Code, 0) << pot.Err;
  // The first warning must be the one about Language. If there were no warnings at all, both finds
  // give npos and the check still holds.
  EXPECT_EQ(pot.Err.find("warning: header field 'Language' still has the initial default value"),
            pot.Err.find("warning:"))
      << pot.Err;
  // No second warning follows the first.
  EXPECT_EQ(pot.Err.find("warning:", pot.Err.find("warning:") + 1), std::string::npos) << pot.Err;
  std::string header;
  const auto messages = ReadPo(File("plain.po"), header);
  // The "%d" and "%s" in the base text earn the c-format flag.
  EXPECT_TRUE(messages.at("Form1|Files").CFormat);
  EXPECT_FALSE(messages.at("Form1|Share").CFormat);  // "% s" is no marker; msgfmt would say so

  // msgfmt names the swapped argument, the lost accelerator and the line break that only one side
  // ends with.
  const TRun wrong = msgfmt("bad.po");
  EXPECT_NE(wrong.Code, 0);
  for (const char* found :
       {"in 'msgid' and 'msgstr' for argument 1 are not the same",
        "msgstr lacks the keyboard accelerator mark '&'", "both end with '\\n'"}) {
    EXPECT_NE(wrong.Err.find(found), std::string::npos) << found << "\n" << wrong.Err;
  }
  // Without --strict the problems are reported and the file is still written: one line per changed
  // marker, so two for Files, one for the accelerator and two for the line breaks, five in all.
  const TRun import = Run({"import-po", base, File("bad.po"), "-o", File("out.lng")});
  EXPECT_EQ(import.Code, 0) << import.Err;
  for (const char* found :
       {": printf: Form1|Files: format marker \"%d\" changed to \"%s\"\n",
        ": printf: Form1|Files: format marker \"%s\" changed to \"%d\"\n",
        ": accelerators: Form1|Open: 1 \"&\" in the base, 0 in the translation\n",
        ": newlines: Form1|Memo: 2 in the base, 1 in the translation\n",
        ": newlines: Form1|Memo: a line break at the end: in the base, not in the translation\n",
        "4 translations, 1 base texts kept, 5 problems\n"}) {
    EXPECT_NE(import.Err.find(found), std::string::npos) << found << "\n" << import.Err;
  }
  // Report lines begin with the PO file's path, as compilers' messages do.
  EXPECT_TRUE(import.Err.starts_with(File("bad.po") + ":")) << import.Err;
  EXPECT_TRUE(Exists("out.lng"));
  // With --strict the same five problems make import exit with code 1 and write nothing.
  const TRun strict =
      Run({"import-po", "--strict", base, File("bad.po"), "-o", File("strict.lng")});
  EXPECT_EQ(strict.Code, 1);
  EXPECT_NE(strict.Err.find(": printf: Form1|Files: format marker \"%d\" changed to \"%s\"\n"),
            std::string::npos)
      << strict.Err;
  EXPECT_NE(strict.Err.find("cannot write " + File("strict.lng") + ": 5 problems reported above"),
            std::string::npos)
      << strict.Err;
  EXPECT_FALSE(Exists("strict.lng"));
  // The good translation passes --strict.
  EXPECT_EQ(Run({"import-po", "--strict", base, File("good.po"), "-o", File("g.lng")}).Code, 0);
}

// The gettext way to refresh a translation after the base changed: a new template, msgmerge
// of the translator's file, import. Nothing the translator wrote is lost on the way.
TEST_F(PoCommandsTest, RefreshThroughTemplateAndMsgmergeKeepsTheTranslatorsWork) {
  const std::string base = WriteLang("english.lng", FillSample);
  TvLangHeader locale;
  vessa::test::FillSampleHeader(locale);
  locale.CurrencyString = "руб.";
  std::string localeJson;
  // Each double quote is escaped so the JSON can stand inside a quoted PO header string.
  for (const char c : LocaleToJson(locale, TTextCodec()).dump()) {
    localeJson += c == '"' ? std::string("\\\"") : std::string(1, c);
  }
  // A translator's file in full: header fields, a translator comment and a font comment on the
  // caption, and a fuzzy flag on the button.
  Write("ru.po",
        "# Russian translation.\n"
        "msgid \"\"\nmsgstr \"\"\n"
        "\"Project-Id-Version: Sample 1.0\\n\"\n"
        "\"PO-Revision-Date: 2026-12-01 10:00+0300\\n\"\n"
        "\"Last-Translator: Ivan Petrov <ivan@example.org>\\n\"\n"
        "\"Language-Team: Russian <ru@example.org>\\n\"\n"
        "\"Language: ru\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n"
        "\"X-Lng-Locale: " +
            localeJson + "\\n\"\n\n" +
            Message("Form1|Caption", "Main window", "Главное окно",
                    "# Shorter than the English on purpose.\n# font: Arial Cyr,10,bold\n") +
            Message("Form1|Button1.Caption", "&Open", "&Открыть", "#, fuzzy\n") +
            Message("Form1|Memo1.Lines.Text", "Line one\\nLine two", "Строка один\\nСтрока два") +
            Message("AboutBox|Label1.Caption", "", "") + Message("#21", "Quit?", "Выйти?"));
  // The base changes: one text is reworded and a button is added.
  const std::string changed = WriteLang("english2.lng", [](TLangDocument& f) {
    // SetEntry(4, ...) changes the fifth entry, identifier 21, after 1, 2, 3 and 4; identifier 30
    // is the new button.
    FillSample(f);
    f.Props().Add("Form1", "Button2.Caption", 30);
    f.SetEntry(4, "Quit now?", 0);
    f.AppendIdent(30, "&Close", 0);
  });
  // The refresh starts from a template of the changed base.
  ASSERT_EQ(Run({"export-po", "--template", changed, "-o", File("english.pot")}).Code, 0);
  // msgmerge carries the translator's file over to the new template's entries.
  const TRun merge = RunProgram(
      {"msgmerge", "--quiet", "-o", File("merged.po"), File("ru.po"), File("english.pot")});
  ASSERT_EQ(merge.Code, 0) << merge.Err;
  const std::string merged = ReadText(File("merged.po"));
  // The header fields, the translator's comment and the font comment all survive msgmerge.
  for (const char* kept :
       {"# Russian translation.\n", "Project-Id-Version: Sample 1.0\\n",
        "Last-Translator: Ivan Petrov <ivan@example.org>\\n",
        "Language-Team: Russian <ru@example.org>\\n", "PO-Revision-Date: 2026-12-01 10:00+0300",
        "# Shorter than the English on purpose.\n# font: Arial Cyr,10,bold\n", "X-Lng-Locale: {"}) {
    EXPECT_NE(merged.find(kept), std::string::npos) << kept << "\n" << merged;
  }
  std::string header;
  const auto messages = ReadPo(File("merged.po"), header);
  // The translator's fuzzy flag stays, and so does the unreviewed text.
  EXPECT_TRUE(messages.at("Form1|Button1.Caption").Fuzzy);
  EXPECT_EQ(messages.at("Form1|Button1.Caption").Str, "&Открыть");
  // msgmerge takes the new English text as msgid for #21 and keeps the old translation under it.
  EXPECT_EQ(messages.at("#21").Id, "Quit now?");
  EXPECT_TRUE(messages.at("#21").Fuzzy);  // msgmerge's guess from the old text, for review
  // The new button arrives untranslated.
  EXPECT_EQ(messages.at("Form1|Button2.Caption").Str, "");
  const TRun check = RunProgram({"msgfmt", "-c", "-o", "/dev/null", File("merged.po")});
  EXPECT_EQ(check.Code, 0) << check.Err;

  // --strict still succeeds, so fuzzy and empty translations count as kept base texts, not as
  // problems.
  const TRun run =
      Run({"import-po", "--strict", changed, File("merged.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  // Six entries: the sample's five and the new button.
  ASSERT_EQ(out.IdentCount(), 6);
  EXPECT_EQ(out.Idents(0).Str, "Главное окно");
  // Font numbers are 1-based, hence the minus one; the font comment's Arial Cyr came through
  // msgmerge into the file.
  EXPECT_EQ(out.Fonts(out.Idents(0).Font - 1).Name, "Arial Cyr");
  EXPECT_EQ(out.Idents(1).Str, "&Open");  // still fuzzy: the base text until reviewed
  EXPECT_EQ(out.Idents(2).Str, "Строка один\r\nСтрока два");
  // The fuzzy #21 keeps the changed base's text.
  EXPECT_EQ(out.Idents(4).Str, "Quit now?");
  // The untranslated new button keeps the base text.
  EXPECT_EQ(out.Idents(5).Str, "&Close");
  // The currency comes from the X-Lng-Locale header field.
  EXPECT_EQ(out.Header().CurrencyString, "руб.");
}

// Exported alone, the base exports its own texts, and importing them again must give the base byte
// for byte.
TEST_F(PoCommandsTest, ImportOfAnUntouchedExportGivesTheBaseAgain) {
  const std::string base = WriteLang("english.lng", FillSample);
  ASSERT_EQ(Run({"export-po", base, "-o", File("en.po")}).Code, 0);
  const TRun run = Run({"import-po", base, File("en.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(Read("out.lng"), Read("english.lng"));
}

// The Russian file used identifiers 11 to 14, but import writes the base's identifiers.
TEST_F(PoCommandsTest, ImportRoundTripKeepsBaseIdentifiersAndRestoresLineBreaks) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", FillRussian);
  ASSERT_EQ(Run({"export-po", base, russian, "-o", File("ru.po")}).Code, 0);
  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  ASSERT_EQ(out.IdentCount(), 5);
  // The base's order: the four property entries, then the message with identifier 21.
  const std::uint16_t idents[] = {1, 2, 3, 4, 21};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(out.Idents(i).Ident, idents[i]);
  EXPECT_EQ(out.Idents(0).Str, "Главное окно");
  EXPECT_EQ(out.Idents(2).Str, "Строка один\r\nСтрока два");
  EXPECT_EQ(out.Idents(3).Str, "");  // no translation: the base text
  // The translation's font joins the base's font table.
  ASSERT_EQ(out.FontCount(), 3);
  EXPECT_EQ(out.Idents(0).Font, 3);
  EXPECT_EQ(out.Fonts(2).Name, "Arial Cyr");
  EXPECT_EQ(out.Fonts(2).Style, 1);
  // Button1 had no font in the translation ("font: none" on export), so it takes none.
  EXPECT_EQ(out.Idents(1).Font, 0);
  EXPECT_EQ(out.Header().CurrencyString, "руб.");
  EXPECT_EQ(out.Header().ExtraWord, 0xBEEF);
  // Find selects the entry, and Ident() then gives its identifier: the base's 3, not the Russian
  // 13.
  EXPECT_TRUE(out.Props().Find("Form1", "Memo1.Lines.Text"));
  EXPECT_EQ(out.Props().Ident(), 3);
  // The translation's extra Form2 entry is not carried into the output.
  EXPECT_FALSE(out.Props().Find("Form2", "Caption"));
}

// A changed msgid, an unknown context and a missing entry are each named in one run, and no output
// is written.
TEST_F(PoCommandsTest, ImportRefusesAPoFileThatDoesNotMatchNamingTheEntries) {
  const std::string base = WriteLang("english.lng", FillSample);
  Write("bad.po", PoText(Message("Form1|Caption", "Main windows", "Главное окно") +
                         Message("Form1|Button1.Caption", "&Open", "&Открыть") +
                         Message("Form1|Memo1.Lines.Text", "Line one\\nLine two", "") +
                         Message("AboutBox|Label1.Caption", "", "") +
                         Message("Form1|Nope.Caption", "Nope", "Нет")));
  const TRun run = Run({"import-po", base, File("bad.po"), "-o", File("out.lng")});
  EXPECT_EQ(run.Code, 1);
  for (const std::string& named : std::vector<std::string>{
           ": match: Form1|Caption: msgid \"Main windows\" differs from the base text",
           ": match: Form1|Nope.Caption: the base has no such entry",
           ": match: #21: the PO file " + File("bad.po") + " lacks this base entry"}) {
    EXPECT_NE(run.Err.find(named), std::string::npos) << named << "\n" << run.Err;
  }
  EXPECT_FALSE(Exists("out.lng"));
}

TEST_F(PoCommandsTest, ImportReportsFuzzyAndEmptyTranslationsAndTakesCommentFonts) {
  const std::string base = WriteLang("english.lng", FillSample);
  // The fuzzy flag goes on the caption only, through TranslatedMessages' prefix.
  Write("ru.po", PoText(TranslatedMessages("#, fuzzy\n")));
  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Err.find("Form1|Caption: fuzzy translation; the base text is kept"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("Form1|Button1.Caption: empty translation; the base text is kept"),
            std::string::npos);
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  // A fuzzy translation keeps the base text and the base's font 1.
  EXPECT_EQ(out.Idents(0).Str, "Main window");
  EXPECT_EQ(out.Idents(0).Font, 1);
  EXPECT_EQ(out.Idents(2).Str, "Строка один\r\nСтрока два");
  EXPECT_EQ(out.Idents(4).Str, "Выйти?");
  // The font comment on #21 adds Courier New as the third font; the style text is read into a
  // style value.
  ASSERT_EQ(out.Idents(4).Font, 3);
  EXPECT_EQ(out.Fonts(2).Name, "Courier New");
  EXPECT_EQ(out.Fonts(2).Size, 12);
  EXPECT_EQ(out.Fonts(2).Style, 0x82);
}

// A PO syntax error stops import with code 2; a font comment that cannot be read is refused with
// code 1.
TEST_F(PoCommandsTest, ImportRefusesBadSyntaxAndABadFontComment) {
  const std::string base = WriteLang("english.lng", FillSample);
  // The msgid's closing quote is missing, so libgettextpo cannot read the file.
  Write("syntax.po", PoText("msgctxt \"#21\"\nmsgid \"Quit?\nmsgstr \"\"\n"));
  const TRun syntax = Run({"import-po", base, File("syntax.po"), "-o", File("out.lng")});
  EXPECT_EQ(syntax.Code, 2);
  EXPECT_NE(syntax.Err.find(File("syntax.po") + ":"), std::string::npos) << syntax.Err;
  // The size "big" is not a number, and the error names both the entry and the comment's text.
  Write("font.po", PoText(TranslatedMessages("# font: Arial,big,bold\n")));
  const TRun font = Run({"import-po", base, File("font.po"), "-o", File("out.lng")});
  EXPECT_EQ(font.Code, 1);
  EXPECT_NE(font.Err.find("Form1|Caption: the size in \"Arial,big,bold\""), std::string::npos)
      << font.Err;
  EXPECT_FALSE(Exists("out.lng"));
}

// A base with 65535 fonts leaves no number for another one, so the translation's font comment is
// refused and the entry named.
TEST_F(PoCommandsTest, ImportRefusesAFontPastNumber65535NamingTheEntry) {
  const std::string base = WriteLang("english.lng", [](TLangDocument& f) {
    for (int i = 0; i < 65535; ++i) f.AppendFont(Concat({"F", std::to_string(i)}), 8, 0);
    f.AppendIdent(21, "Quit?", 0);
  });
  Write("ru.po", PoText(Message("#21", "Quit?", "Выйти?", "# font: Courier New,12,italic\n")));
  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("ru.lng")});
  EXPECT_EQ(run.Code, 1) << run.Err;
  EXPECT_NE(run.Err.find("#21: its font would be font number 65536, above 65535"),
            std::string::npos)
      << run.Err;
  EXPECT_FALSE(Exists("ru.lng"));
}

// The number of the line of `text` where `found` begins.
std::size_t LineOf(const std::string& text, const std::string& found) {
  const auto at = text.find(found);
  EXPECT_NE(at, std::string::npos) << found;
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
}

// Only the first occurrence of `from` is replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// gettext reads an empty msgstr as untranslated; msgfmt refuses a file without a header. A
// PO file without one says nothing of the translation's dates and numbers.
TEST_F(PoCommandsTest, ImportRefusesAPoFileWithoutAHeaderUnlessAnOptionChoosesTheLocale) {
  // The messages without PoText's header: import refuses with code 1 and says which options choose
  // the locale.
  const std::string base = WriteLang("english.lng", FillSample);
  Write("ru.po", TranslatedMessages());
  const TRun refused = Run({"import-po", base, File("ru.po"), "-o", File("ru.lng")});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Err, "lngtool import-po: " + File("ru.po") +
                             ": no header entry (msgid \"\"), so nothing says whose dates, "
                             "numbers and currency the translation takes; give --base-locale "
                             "to take the base's, or --locale or --translated\n");
  EXPECT_FALSE(Exists("ru.lng"));
  // --base-locale takes the base's locale block and says so as a first note line.
  const TRun accepted =
      Run({"import-po", "--base-locale", base, File("ru.po"), "-o", File("ru.lng")});
  ASSERT_EQ(accepted.Code, 0) << accepted.Err;
  EXPECT_TRUE(accepted.Err.starts_with(File("ru.po") + ": no header entry; the locale block is " +
                                       base + "'s\n"))
      << accepted.Err;
}

// libgettextpo ends a string at an escaped zero byte; the text after it would be lost.
TEST_F(PoCommandsTest, ImportRefusesAZeroByteInAMessageNamingItsLineAndKey) {
  // Octal and hex escapes of a zero byte, each with three digits and with one, must be refused.
  const std::string base = WriteLang("english.lng", FillSample);
  for (const char* zero : {"\\000", "\\0", "\\x00", "\\x0"}) {
    SCOPED_TRACE(zero);
    const std::string po =
        Replaced(PoText(TranslatedMessages()), "\"Выйти?\"", std::string("\"Вый") + zero + "ти?\"");
    Write("ru.po", po);
    const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("ru.lng")});
    EXPECT_EQ(run.Code, 1);
    // The report gives the line of the msgstr, found with LineOf, and the entry's context.
    EXPECT_NE(run.Err.find(File("ru.po") + ":" + std::to_string(LineOf(po, "msgstr \"Вый")) +
                           ": zero-byte: #21: the msgstr holds a zero byte (\\000), which ends "
                           "a string in a language file\n"),
              std::string::npos)
        << run.Err;
    EXPECT_FALSE(Exists("ru.lng"));
  }
  // An escape of another byte is no zero byte.
  Write("ru.po", Replaced(PoText(TranslatedMessages()), "\"Выйти?\"", "\"\\101\\x7e\\\\0\""));
  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("ru.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  TLangDocument out(File("ru.lng"));
  out.LoadFromBytes(Read("ru.lng"));
  EXPECT_EQ(out.Idents(4).Str, "A~\\0");
}

// A translation left empty on purpose comes back empty through export, gettext's own tools
// and import, rather than as the base text.
TEST_F(PoCommandsTest, ATranslationLeftEmptyOnPurposeSurvivesTheRoundTrip) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", [](TLangDocument& f) {
    FillRussian(f);
    // Entry 1 is Form1|Button1.Caption, emptied on purpose in the translation.
    f.SetEntry(1, "", 0);  // Form1|Button1.Caption: nothing to show in Russian
  });
  ASSERT_EQ(Run({"export-po", base, russian, "-o", File("ru.po")}).Code, 0);
  std::string header;
  // Export marks the deliberate empty text with a translator comment next to the font note.
  EXPECT_EQ(ReadPo(File("ru.po"), header).at("Form1|Button1.Caption").Comments,
            "font: none\ntranslation: empty\n");
  ASSERT_EQ(Run({"export-po", "--template", base, "-o", File("english.pot")}).Code, 0);
  // msgcat and msgmerge both pass the comment through untouched.
  ASSERT_EQ(RunProgram({"msgcat", "-o", File("cat.po"), File("ru.po")}).Code, 0);
  ASSERT_EQ(RunProgram({"msgmerge", "--quiet", "-o", File("merged.po"), File("cat.po"),
                        File("english.pot")})
                .Code,
            0);
  const TRun run = Run({"import-po", "--strict", base, File("merged.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // A deliberately empty translation raises no report, even with --strict.
  EXPECT_EQ(run.Err.find("Form1|Button1.Caption"), std::string::npos) << run.Err;
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  EXPECT_EQ(out.Idents(1).Str, "");
  EXPECT_EQ(out.Idents(1).Font, 0);
  // An empty msgstr without the comment is untranslated still: the base text stands.
  EXPECT_EQ(out.Idents(3).Str, "");
  // Without the comment the same empty msgstr counts as untranslated, and the base's "&Open" comes
  // back.
  Write("plain.po", Replaced(ReadText(File("merged.po")), "# translation: empty\n", ""));
  ASSERT_EQ(Run({"import-po", base, File("plain.po"), "-o", File("plain.lng")}).Code, 0);
  TLangDocument plain(File("plain.lng"));
  plain.LoadFromBytes(Read("plain.lng"));
  EXPECT_EQ(plain.Idents(1).Str, "&Open");
}

TEST_F(PoCommandsTest, ImportTakesTheFontCommentInAnyLetterCase) {
  const std::string base = WriteLang("english.lng", FillSample);
  // Only the first "# font:" comment, the one on #21, is rewritten to a capital F.
  Write("ru.po", Replaced(PoText(TranslatedMessages()), "# font:", "# Font:"));
  ASSERT_EQ(Run({"import-po", base, File("ru.po"), "-o", File("out.lng")}).Code, 0);
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  ASSERT_EQ(out.Idents(4).Font, 3);
  EXPECT_EQ(out.Fonts(2).Name, "Courier New");
}

// Inputs the tools used to answer with a misleading message, or with a hundred, each get one
// line that says what is wrong and where.
TEST_F(PoCommandsTest, WrongInputsAreNamedInOneLine) {
  // Identifier 2 now has two paths; its text is filed under the first, Button1.
  const std::string base = WriteLang("english.lng", [](TLangDocument& f) {
    FillSample(f);
    f.Props().Add("Form1", "Button9.Caption", 2);  // a second path to "&Open"
  });
  const std::string good = PoText(TranslatedMessages());
  Write("ru.po", good);
  // The same good file preceded by the UTF-8 byte-order mark.
  Write("bom.po", "\xEF\xBB\xBF" + good);
  // A message with an empty msgctxt, appended after the good messages.
  Write("context.po", good + Message("", "Quit?", "Выйти?"));
  // A message for the second path of identifier 2.
  Write("second.po", good + Message("Form1|Button9.Caption", "&Open", "&Открыть"));
  const std::string po = File("ru.po");
  // Each case gives the arguments, the expected exit code and a piece of the error output that
  // must appear.
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Err;  // a line of what it says
  } cases[] = {
      {{"import-po", po, base, "-o", File("x.lng")},
       2,
       "lngtool import-po: " + po + ": a PO file, where a language file was expected\n"},
      {{"import-po", base, base, "-o", File("x.lng")},
       2,
       "lngtool import-po: " + base + ": a language file, where a PO file was expected\n"},
      {{"check", po, "--base", base},
       2,
       "lngtool check: " + po + ": a PO file, where a language file was expected\n"},
      {{"import-po", base, File("bom.po"), "-o", File("x.lng")},
       2,
       "lngtool import-po: " + File("bom.po") +
           ":1: the file begins with a byte-order mark (EF BB BF), which gettext's tools do not "
           "read; save it as UTF-8 without one\n"},
      {{"import-po", base, File("context.po"), "-o", File("x.lng")},
       1,
       File("context.po") + ":" + std::to_string(std::count(good.begin(), good.end(), '\n') + 1) +
           ": match: \"\": the msgctxt is empty; each message names its entry there"},
      {{"import-po", base, File("second.po"), "-o", File("x.lng")},
       1,
       ": match: Form1|Button9.Caption: the base has this path, and files its text under its "
       "first path: give msgctxt \"Form1|Button1.Caption\"\n"},
      {{"stats", base, po, File("missing.po")}, 2, File("missing.po")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1] + " " + c.Args[2]);
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Code, c.Code);
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    // Wrong-input failures say exactly one line and print nothing to standard output.
    if (c.Code == 2) {
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
      EXPECT_EQ(run.Out, "");  // no table header before stats fails
    }
    // No case leaves an output language file behind.
    EXPECT_FALSE(Exists("x.lng"));
  }
}

// A PO file of another program (or a catalogue of every text there is) against the base:
// the report names the first hundred entries and counts the rest.
TEST_F(PoCommandsTest, ImportReportsAtMostAHundredEntriesAndCountsTheRest) {
  const std::string base = WriteLang("english.lng", FillSample);
  std::string unknown;
  // 250 messages whose contexts the base lacks, each a problem on its own.
  for (int i = 0; i < 250; ++i) unknown += Message("Other|L" + std::to_string(i), "x", "y");
  Write("ru.po", PoText(TranslatedMessages() + unknown));
  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("ru.lng")});
  EXPECT_EQ(run.Code, 1);
  // 100 named lines, one "150 more not shown" line and the closing summary give 102 line breaks.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 102) << run.Err;
  EXPECT_NE(run.Err.find("\n" + File("ru.po") +
                         ": 150 more not shown\nlngtool import-po: " + File("ru.po") +
                         " does not match " + base + ": 250 problems reported above\n"),
            std::string::npos)
      << run.Err;
}

TEST(PoFileTest, HeaderFieldFreesTheHeaderCopy) {
  // A header of about 4 kB makes a retained copy per call easy to measure.
  const TPoFile file("Language: ru\nX-Padding: " + std::string(4000, 'x') + "\n");
  // uordblks counts the bytes currently held in malloc's allocations.
  const std::size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(file.HeaderField("Language"), "ru");
  // Each call used to keep a copy of the whole header: 4 MB here.
  EXPECT_LT(mallinfo2().uordblks - before, 100000u);
}

}  // namespace
}  // namespace vessa::lngtool::test

namespace vessa::lngtool::test {
namespace {

// A review run's report of Form1 in English and Russian, and a pseudo language listed first:
// the button is drawn at a rectangle, the window's caption nowhere in the picture.
std::string ReviewReport() {
  // One language's part of the report: a Form1 window whose button has a rectangle starting at x,
  // and whose caption has no rectangle. Each language gets its own x, so the test can tell whose
  // rectangle was taken.
  const auto language = [](const std::string& name, bool pseudo, int x) {
    return "{\"language\": \"" + name + "\", \"pseudo\": " + (pseudo ? "true" : "false") +
           ", \"windows\": [{\"window\": \"Form1\", \"picture\": \"" + name +
           "/Form1.png\", \"texts\": [{\"key\": \"Form1|Button1.Caption\", \"rect\": [" +
           std::to_string(x) + ", 40, 75, 25]}, {\"key\": \"Form1|Caption\"}]}]}";
  };
  // The pseudo language comes first, so export must pick its pictures by language, not by order.
  return "{\"languages\": [" + language("pseudo", true, 1) + ", " + language("english", false, 2) +
         ", " + language("russian", false, 3) + "]}";
}

TEST_F(PoCommandsTest, ExportWithAReviewsContextNamesThePictureAndRectangleOfEveryShownText) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", FillRussian);
  std::filesystem::create_directory(File("review"));
  Write("review/review.json", ReviewReport());

  struct TCase {
    std::vector<std::string> Files;
    std::string Picture;  // whose pictures are named
    int X;
  };
  // With a translation, the Russian pictures and x=3 are named; with a template, the English ones
  // and x=2. The template option also works after the file name.
  for (const TCase& c :
       {TCase{{base, russian}, "russian", 3}, TCase{{base, "--template"}, "english", 2}}) {
    std::vector<std::string> args{"export-po"};
    args.insert(args.end(), c.Files.begin(), c.Files.end());
    args.insert(args.end(), {"--context", File("review"), "-o", File("out.po")});
    const TRun run = Run(args);
    ASSERT_EQ(run.Code, 0) << run.Err;
    std::string header;
    const auto messages = ReadPo(File("out.po"), header);
    // Picture paths are given under the context directory.
    const std::string picture = File("review") + "/" + c.Picture + "/Form1.png";
    EXPECT_EQ(messages.at("Form1|Button1.Caption").Extracted,
              "ident: 2\nfont: Arial,10,bold+0xF0\npicture: " + picture +
                  ", rectangle x=" + std::to_string(c.X) + " y=40 width=75 height=25\n");
    EXPECT_EQ(messages.at("Form1|Caption").Extracted,
              "ident: 1\nfont: Tahoma,8,regular\npicture: " + picture + "\n");
    // #21 belongs to no window, so it gets no picture line.
    EXPECT_EQ(messages.at("#21").Extracted, "ident: 21\n") << "no picture shows a message";
    const std::string text = ReadText(File("out.po"));
    // The picture also goes out as a "#:" reference, which gettext's tools keep.
    EXPECT_NE(text.find("#: " + picture + "\nmsgctxt \"Form1|Button1.Caption\""), std::string::npos)
        << text;
    // gettext's own tools take the references, and the file still imports as it did.
    const TRun check = RunProgram({"msgfmt", "--check", "-o", "/dev/null", File("out.po")});
    EXPECT_EQ(check.Code, 0) << check.Err;
  }
  // With pictures named in the comments, a base-only export still imports back to the same bytes.
  ASSERT_EQ(Run({"export-po", base, "--context", File("review"), "-o", File("en.po")}).Code, 0);
  ASSERT_EQ(Run({"import-po", base, File("en.po"), "-o", File("again.lng")}).Code, 0);
  EXPECT_EQ(Read("again.lng"), Read("english.lng"));

  // A report whose languages field is not a list is refused with code 2.
  Write("review/review.json", "{\"languages\": 3}");
  const TRun refused = Run({"export-po", base, "--context", File("review"), "-o", File("x.po")});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_NE(refused.Err.find("review.json: not the report of a review run"), std::string::npos)
      << refused.Err;
}

}  // namespace
}  // namespace vessa::lngtool::test
