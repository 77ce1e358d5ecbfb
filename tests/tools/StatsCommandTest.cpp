#include <sstream>

#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/StatsCommand.h"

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
  EXPECT_NE(run.Out.find("Entries  Translated  Untranslated  Missing  Extra  Percent"),
            std::string::npos);
  EXPECT_EQ(Row(run.Out, russian), (std::vector<std::string>{"5", "2", "1", "2", "1", "40.0%"}));
  EXPECT_EQ(Row(run.Out, empty), (std::vector<std::string>{"5", "0", "0", "5", "0", "0.0%"}));
}

}  // namespace
}  // namespace vessa::lngtool::test
