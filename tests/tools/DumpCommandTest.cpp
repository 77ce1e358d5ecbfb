/*
 * Runs the dump command and looks for a line from each part of a file: the header version and
 * texts, fonts, names, the property index, identifiers, and samples of dates, numbers and amounts
 * formatted with the file's own locale block.
 */
#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

using DumpCommandTest = TToolTest;

TEST_F(DumpCommandTest, ListsEveryPartAndFormatsSamplesWithTheLocaleBlock) {
  const TRun run = Run({"dump", WriteLang("russian.lng", FillSample)});
  ASSERT_EQ(run.Code, 0) << run.Err;
  for (const char* expected : {
           "version \"2.00\" (4-byte string offsets)",
           "CurrencyString     \"₽\"",
           "ThousandSeparator  \" \"",
           "ExtraWord          48879",
           "Fonts: 2 (section byte 90)",
           "\"Arial\" size 10, bold+0xF0",
           "Names: 2",
           "Property index: 3 components, 4 paths",
           "\"Memo1.Lines.Text\"",
           "\"Gone\"",
           "Identifier table: 5 entries",
           "\"Line one\\r\\nLine two\"",
           "   21     0  \"Quit?\"",
           "2024-03-05 short date           \"05.03.2024\"",
           "2024-03-05 long date            \"5 месяц 3 2024 г.\"",
           "14:07:09 long time              \"14:07:09\"",
           "number 1234567.891              \"1 234 567,89\"",
           "amount -1234.5                  \"-1 234,50 ₽\"",
       }) {
    // The column spacing is part of each expected line, so a change in layout fails here.
    EXPECT_NE(run.Out.find(expected), std::string::npos) << expected << "\n" << run.Out;
  }
}

TEST_F(DumpCommandTest, ShowsBytesThatAreNotUtf8AndTheEmptyLanguage) {
  const TRun bytes = Run(
      {"dump", WriteLang("raw.lng", [](TLangDocument& f) { f.AppendIdent(1, "a\xC0z\x01", 0); })});
  // Bytes that are not UTF-8, and control bytes, are printed as \xNN escapes inside the quotes.
  EXPECT_NE(bytes.Out.find("\"a\\xC0z\\x01\""), std::string::npos) << bytes.Out;
  // A zero-byte file is not an error: dump reports it and exits with 0.
  Write("new.lng", TBytes{});
  const TRun empty = Run({"dump", File("new.lng")});
  EXPECT_EQ(empty.Code, 0);
  EXPECT_NE(empty.Out.find("a new language without content"), std::string::npos);
}

}  // namespace
}  // namespace vessa::lngtool::test
