#include <sstream>

#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

using StatsCommandTest = TToolTest;

// The numbers of the table row that starts with `path`.
std::vector<std::string> Row(const std::string& table, const std::string& path) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string word; words >> word;) row.push_back(word);
    if (!row.empty() && row[0] == path) return {row.begin() + 1, row.end()};
  }
  return {};
}

TEST_F(StatsCommandTest, CountsEntriesPerLanguage) {
  const std::string base = WriteLang("english.lng", FillSample);
  // Two translated, one left as in the base, two missing, one extra.
  const std::string russian = WriteLang("russian.lng", [](TLangDocument& f) {
    f.Props().Add("Form1", "caption", 7);  // letter case does not matter
    f.Props().Add("Form1", "Button1.Caption", 8);
    f.Props().Add("Form1", "Memo1.Lines.Text", 9);
    f.Props().Add("Form9", "Caption", 10);
    f.AppendIdent(7, "Главное окно", 0);
    f.AppendIdent(8, "&Open", 0);
    f.AppendIdent(9, "Строка", 0);
    f.AppendIdent(10, "Лишнее", 0);
  });
  const std::string empty = File("new.lng");
  Write("new.lng", TBytes{});
  const TRun run = Run({"stats", base, russian, empty});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Out.find("Entries  Translated  Same  Fuzzy  Untranslated  Missing  Extra  Percent"),
            std::string::npos);
  EXPECT_EQ(Row(run.Out, russian),
            (std::vector<std::string>{"5", "2", "1", "-", "-", "2", "1", "40.0%"}));
  EXPECT_EQ(Row(run.Out, empty),
            (std::vector<std::string>{"5", "0", "0", "-", "-", "5", "0", "0.0%"}));
}

// In a PO file a translation equal to the base text ("OK" is "OK" in Russian) is translated,
// as msgfmt counts it; the sentence under the table is msgfmt's own.
TEST_F(StatsCommandTest, CountsAPoFileAsMsgfmtDoes) {
  const std::string base = WriteLang("english.lng", FillSample);
  Write("ru.po",
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"Form1|Caption\"\nmsgid \"Main window\"\nmsgstr \"Main window\"\n\n"
        "msgctxt \"Form1|Button1.Caption\"\nmsgid \"&Open\"\nmsgstr \"&Открыть\"\n\n"
        "#, fuzzy\nmsgctxt \"Form1|Memo1.Lines.Text\"\nmsgid \"Line one\\nLine two\"\n"
        "msgstr \"Строка\"\n\n"
        "msgctxt \"AboutBox|Label1.Caption\"\nmsgid \"\"\nmsgstr \"\"\n\n"
        "msgctxt \"Form9|Caption\"\nmsgid \"Gone\"\nmsgstr \"Нет\"\n\n");
  const TRun run = Run({"stats", base, File("ru.po")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(Row(run.Out, File("ru.po")),
            (std::vector<std::string>{"5", "2", "1", "1", "1", "1", "1", "40.0%"}));
  const TRun msgfmt =
      RunProgram({"env", "LC_ALL=C", "msgfmt", "--statistics", "-o", "/dev/null", File("ru.po")});
  ASSERT_EQ(msgfmt.Code, 0) << msgfmt.Err;
  EXPECT_NE(run.Out.find(File("ru.po") + ": " + msgfmt.Err), std::string::npos)
      << run.Out << msgfmt.Err;
}

}  // namespace
}  // namespace vessa::lngtool::test
