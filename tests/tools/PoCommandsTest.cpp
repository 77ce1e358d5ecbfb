#include <gettext-po.h>
#include <malloc.h>

#include <map>

#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/ExportPoCommand.h"
#include "tools/lngtool/ImportPoCommand.h"
#include "tools/lngtool/PoFile.h"

namespace vessa::lngtool::test {
namespace {

// A translation of the sample under other identifiers, as a file captured on its own would
// number them; it lacks AboutBox's label and has a form the base lacks.
void FillRussian(TLangDocument& f) {
  vessa::test::FillSampleHeader(f.Header());
  f.Header().CurrencyString = "руб.";
  f.AppendFont("Arial Cyr", 10, 1);
  f.Props().Add("Form1", "Caption", 11);
  f.Props().Add("Form1", "Button1.Caption", 12);
  f.Props().Add("Form1", "Memo1.Lines.Text", 13);
  f.Props().Add("Form2", "Caption", 14);
  f.AppendIdent(11, "Главное окно", 1);
  f.AppendIdent(12, "&Открыть", 0);
  f.AppendIdent(13, "Строка один\r\nСтрока два", 0);
  f.AppendIdent(14, "Другая форма", 0);
  f.AppendIdent(21, "Выйти?", 0);
}

struct TReadMessage {
  std::string Id, Str, Extracted;
};

void IgnoreError(int, po_message_t, const char*, size_t, size_t, int, const char*) {}
void IgnoreError2(int, po_message_t, const char*, size_t, size_t, int, const char*, po_message_t,
                  const char*, size_t, size_t, int, const char*) {}

// The messages of a PO file by context, read with libgettextpo itself.
std::map<std::string, TReadMessage> ReadPo(const std::string& path, std::string& header) {
  const po_xerror_handler handler{IgnoreError, IgnoreError2};
  po_file_t file = po_file_read(path.c_str(), &handler);
  EXPECT_NE(file, nullptr);
  std::map<std::string, TReadMessage> messages;
  if (file == nullptr) return messages;
  header = po_file_domain_header(file, nullptr);
  po_message_iterator_t it = po_message_iterator(file, nullptr);
  while (po_message_t m = po_next_message(it)) {
    if (po_message_msgctxt(m) == nullptr) continue;
    messages[po_message_msgctxt(m)] = {po_message_msgid(m), po_message_msgstr(m),
                                       po_message_extracted_comments(m)};
  }
  po_message_iterator_free(it);
  po_file_free(file);
  return messages;
}

// A PO file as a translator's tool leaves it.
std::string PoText(const std::string& messages) {
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + messages;
}

std::string Message(const std::string& context, const std::string& id, const std::string& str,
                    const std::string& before = "") {
  return before + "msgctxt \"" + context + "\"\nmsgid \"" + id + "\"\nmsgstr \"" + str + "\"\n\n";
}

// The messages of the sample with translations, one of each kind the tests need.
std::string TranslatedMessages(const std::string& captionPrefix = "") {
  return Message("Form1|Caption", "Main window", "Главное окно", captionPrefix) +
         Message("Form1|Button1.Caption", "&Open", "") +
         Message("Form1|Memo1.Lines.Text", "Line one\\nLine two", "Строка один\\nСтрока два") +
         Message("AboutBox|Label1.Caption", "", "") +
         Message("#21", "Quit?", "Выйти?", "# font: Courier New,12,italic+0x80\n");
}

using PoCommandsTest = TToolTest;

TEST_F(PoCommandsTest, ExportWritesOneMessagePerEntryWithContextTranslationAndComments) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", FillRussian);
  const TRun run = Run({"export-po", base, russian, "-o", File("ru.po")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  std::string header;
  const auto messages = ReadPo(File("ru.po"), header);
  ASSERT_EQ(messages.size(), 5u);
  const TReadMessage& caption = messages.at("Form1|Caption");
  EXPECT_EQ(caption.Id, "Main window");
  EXPECT_EQ(caption.Str, "Главное окно");
  EXPECT_EQ(caption.Extracted, "ident: 1\nfont: Arial Cyr,10,bold\n");
  const TReadMessage& memo = messages.at("Form1|Memo1.Lines.Text");
  EXPECT_EQ(memo.Id, "Line one\nLine two");
  EXPECT_EQ(memo.Str, "Строка один\nСтрока два");
  // The translation has no font where the base has one.
  EXPECT_EQ(messages.at("Form1|Button1.Caption").Extracted, "ident: 2\nfont: none\n");
  EXPECT_EQ(messages.at("AboutBox|Label1.Caption").Str, "");
  EXPECT_EQ(messages.at("#21").Str, "Выйти?");
  EXPECT_EQ(messages.at("#21").Extracted, "ident: 21\n");
  EXPECT_NE(header.find("X-Lng-Locale: {\"CurrencyString\":\"руб.\""), std::string::npos) << header;
}

TEST_F(PoCommandsTest, ImportOfAnUntouchedExportGivesTheBaseAgain) {
  const std::string base = WriteLang("english.lng", FillSample);
  ASSERT_EQ(Run({"export-po", base, "-o", File("en.po")}).Code, 0);
  const TRun run = Run({"import-po", base, File("en.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(Read("out.lng"), Read("english.lng"));
}

TEST_F(PoCommandsTest, ImportRoundTripKeepsBaseIdentifiersAndRestoresLineBreaks) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string russian = WriteLang("russian.lng", FillRussian);
  ASSERT_EQ(Run({"export-po", base, russian, "-o", File("ru.po")}).Code, 0);
  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("out.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  ASSERT_EQ(out.IdentCount(), 5);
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
  EXPECT_EQ(out.Idents(1).Font, 0);
  EXPECT_EQ(out.Header().CurrencyString, "руб.");
  EXPECT_EQ(out.Header().ExtraWord, 0xBEEF);
  EXPECT_TRUE(out.Props().Find("Form1", "Memo1.Lines.Text"));
  EXPECT_EQ(out.Props().Ident(), 3);
  EXPECT_FALSE(out.Props().Find("Form2", "Caption"));
}

TEST_F(PoCommandsTest, ImportRefusesAPoFileThatDoesNotMatchNamingTheEntries) {
  const std::string base = WriteLang("english.lng", FillSample);
  Write("bad.po", PoText(Message("Form1|Caption", "Main windows", "Главное окно") +
                         Message("Form1|Button1.Caption", "&Open", "&Открыть") +
                         Message("Form1|Memo1.Lines.Text", "Line one\\nLine two", "") +
                         Message("AboutBox|Label1.Caption", "", "") +
                         Message("Form1|Nope.Caption", "Nope", "Нет")));
  const TRun run = Run({"import-po", base, File("bad.po"), "-o", File("out.lng")});
  EXPECT_EQ(run.Code, 1);
  for (const char* named : {"Form1|Caption: msgid \"Main windows\" differs from the base text",
                            "Form1|Nope.Caption: the base has no such entry",
                            "#21: the PO file lacks this base entry"}) {
    EXPECT_NE(run.Err.find(named), std::string::npos) << named << "\n" << run.Err;
  }
  EXPECT_FALSE(Exists("out.lng"));
}

TEST_F(PoCommandsTest, ImportReportsFuzzyAndEmptyTranslationsAndTakesCommentFonts) {
  const std::string base = WriteLang("english.lng", FillSample);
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
  EXPECT_EQ(out.Idents(0).Str, "Main window");
  EXPECT_EQ(out.Idents(0).Font, 1);
  EXPECT_EQ(out.Idents(2).Str, "Строка один\r\nСтрока два");
  EXPECT_EQ(out.Idents(4).Str, "Выйти?");
  ASSERT_EQ(out.Idents(4).Font, 3);
  EXPECT_EQ(out.Fonts(2).Name, "Courier New");
  EXPECT_EQ(out.Fonts(2).Size, 12);
  EXPECT_EQ(out.Fonts(2).Style, 0x82);
}

TEST_F(PoCommandsTest, ImportRefusesBadSyntaxAndABadFontComment) {
  const std::string base = WriteLang("english.lng", FillSample);
  Write("syntax.po", PoText("msgctxt \"#21\"\nmsgid \"Quit?\nmsgstr \"\"\n"));
  const TRun syntax = Run({"import-po", base, File("syntax.po"), "-o", File("out.lng")});
  EXPECT_EQ(syntax.Code, 2);
  EXPECT_NE(syntax.Err.find(File("syntax.po") + ":"), std::string::npos) << syntax.Err;
  Write("font.po", PoText(TranslatedMessages("# font: Arial,big,bold\n")));
  const TRun font = Run({"import-po", base, File("font.po"), "-o", File("out.lng")});
  EXPECT_EQ(font.Code, 1);
  EXPECT_NE(font.Err.find("Form1|Caption: the size in \"Arial,big,bold\""), std::string::npos)
      << font.Err;
  EXPECT_FALSE(Exists("out.lng"));
}

TEST_F(PoCommandsTest, ImportRefusesAFontPastNumber65535NamingTheEntry) {
  const std::string base = WriteLang("english.lng", [](TLangDocument& f) {
    for (int i = 0; i < 65535; ++i) f.AppendFont("F" + std::to_string(i), 8, 0);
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

TEST(PoFileTest, HeaderFieldFreesTheHeaderCopy) {
  const TPoFile file("Language: ru\nX-Padding: " + std::string(4000, 'x') + "\n");
  const std::size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(file.HeaderField("Language"), "ru");
  // Each call used to keep a copy of the whole header: 4 MB here.
  EXPECT_LT(mallinfo2().uordblks - before, 100000u);
}

}  // namespace
}  // namespace vessa::lngtool::test
