/*
 * Runs the check command on .lng files that the test writer produced and then cut short, corrupted
 * or paired with a base file, and looks for the lines it reports. A report line reads path:byte:
 * section or check: message, and the report ends with a problem count. Exit code 1 means problems
 * were found. FillSmall gives a file whose section bytes are known, so the cut and corruption
 * tests can name exact positions. The comparison tests write two languages and pass one of them as
 * --base.
 */
#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

// A small file whose sections start at known bytes: header 0 (97 bytes, empty texts),
// reserved 97, font table 107 (one font "Arial", 14 bytes), reserved 121, name list 141 (one
// name "N1"), property index 146 (Form1 with B.Caption), identifier table 168 (two entries
// from 170), string pool 186 ("OK\0Hi\0"), end 192.
void FillSmall(TLangDocument& f) {
  // The only font, so font number 1 is the highest valid one; identifier "OK" uses it.
  f.AppendFont("Arial", 10, 0);
  f.NameList().Add("N1");
  f.Props().Add("Form1", "B.Caption", 1);
  f.AppendIdent(1, "OK", 1);
  f.AppendIdent(2, "Hi", 0);
}

using CheckCommandTest = TToolTest;

TEST_F(CheckCommandTest, FileCutShortNamesTheSectionAndByte) {
  const TBytes whole = WriterBytes(FillSmall);
  // Every expected byte below assumes this 192-byte layout, so a change to the writer fails here
  // first rather than in the cases.
  ASSERT_EQ(whole.size(), 192u);
  // The byte named is where the reader began the item it could not finish, not always the cut. A
  // cut at 50 inside the header names 50, but a cut at 175 inside the first entry names 170. At
  // 189 the pool holds only "OK\0", 3 bytes, so identifier 2's offset 3 lies outside it and its
  // entry at 178 is named. At 191 that offset reaches "Hi" with no zero after it, so byte
  // 186+3=189 is named.
  const struct {
    std::size_t Length;
    std::string Problem;
  } cases[] = {
      {1, ":0: header: header ends early (the file is refused here)"},
      {50, ":50: header: header ends early"},
      {100, ":97: reserved block after the header: reserved block after the header ends early"},
      {110, ":108: font table: font table ends early"},
      {130, ":121: reserved block after the font table:"},
      {143, ":143: name list: name list ends early"},
      {150, ":148: property index: property index ends early"},
      {175, ":170: identifier table: identifier table ends early"},
      {189, ":178: identifier table: identifier 2 has offset 3, outside the pool of 3 bytes"},
      {191, ":189: string pool: the string of identifier 2 has no zero byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Length);
    // Each case writes a fresh prefix of the whole file over the same name.
    Write("cut.lng", TBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.Length)));
    const TRun run = Run({"check", File("cut.lng")});
    EXPECT_EQ(run.Code, 1);
    // The match is on a substring, so an expected message may stop early, as the case at 130 does.
    EXPECT_NE(run.Out.find(File("cut.lng") + c.Problem), std::string::npos) << run.Out;
  }
}

// Every length is cut at the reader level (LangFileTest); through the program, a cut at each
// section's first byte and at the first identifier entry.
TEST_F(CheckCommandTest, FileCutAtSectionStartsIsReportedWithoutACrash) {
  const TBytes whole = WriterBytes(FillSmall);
  // These are the section starts from FillSmall's comment plus 170, the first entry. Each cut
  // leaves the earlier sections whole and the next one empty.
  for (const std::size_t length : {97, 107, 121, 141, 146, 168, 170, 186}) {
    Write("cut.lng", TBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    const TRun run = Run({"check", File("cut.lng")});
    // Exit code 1 rather than another code shows the cut was reported and did not end the program
    // abnormally; ASSERT stops at the first length that fails.
    ASSERT_EQ(run.Code, 1) << length << "\n" << run.Out << run.Err;
  }
}

TEST_F(CheckCommandTest, ReportsBadOffsetsFontNumbersOrderAndMissingIdentifiers) {
  // Lost.Caption names identifier 40, which no entry has. Identifier 7 uses font 5 with only one
  // font, and identifier 3 comes after 7.
  TBytes bytes = WriterBytes([](TLangDocument& f) {
    FillSmall(f);
    f.Props().Add("Form1", "Lost.Caption", 40);
    f.AppendIdent(7, "seven", 5);
    f.AppendIdent(3, "three", 0);
  });
  // The offset of the first entry (at byte 185, after the longer index) leaves the pool.
  const std::size_t firstEntry = 185;
  // The longer index moves the table, and entries of 8 bytes start at 185, 193, 201 and 209, the
  // bytes the findings name. Bytes 2 and 3 of an entry hold the low offset bytes, little-endian:
  // 0x03E8 = 1000.
  bytes[firstEntry + 2] = 0xE8;
  bytes[firstEntry + 3] = 0x03;
  Write("bad.lng", bytes);
  const TRun run = Run({"check", File("bad.lng")});
  EXPECT_EQ(run.Code, 1);
  const std::string path = File("bad.lng");
  for (const std::string& problem : std::vector<std::string>{
           path + ":185: identifier table: identifier 1 has offset 1000, outside the pool",
           path + ":201: identifier table: identifier 7 has font number 5, above the font count 1",
           path + ":209: identifier table: identifier 3 is out of order (after 7)",
           std::string("property index: \"Form1\" \"Lost.Caption\" names identifier 40, which the "
                       "identifier "
                       "table lacks"),
           path + ": 4 problems",
       }) {
    // Findings may appear in any order. The property-index finding carries no byte, so only its
    // text is matched.
    EXPECT_NE(run.Out.find(problem), std::string::npos) << problem << "\n" << run.Out;
  }
}

TEST_F(CheckCommandTest, ReportsAHeaderTextAboveItsCapacityAndReadsOn) {
  TBytes bytes = WriterBytes(FillSmall);
  // CurrencyString, the length byte at 6, holds 11 bytes: one above its capacity.
  bytes[6] = 11;
  // Eleven bytes are inserted so that the text really has the length its length byte claims, and
  // everything after it moves by 11.
  bytes.insert(bytes.begin() + 7, 11, 'x');
  Write("long.lng", bytes);
  const TRun run = Run({"check", File("long.lng")});
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Out.find(File("long.lng") +
                         ":6: header: CurrencyString is 11 characters, above its capacity of 10"),
            std::string::npos)
      << run.Out;
  // Exactly one problem shows that the shifted sections after the header still read correctly.
  EXPECT_NE(run.Out.find(": 1 problem\n"), std::string::npos) << run.Out;
}

TEST_F(CheckCommandTest, HeaderTextsCountCharacters) {
  // Cyrillic header texts such as "воскресенье" take 11 characters but 22 UTF-8 bytes, so this
  // passes only if lengths are counted in characters.
  const TRun run = Run({"check", WriteLang("russian.lng", FillRussianLocale)});
  EXPECT_EQ(run.Code, 0) << run.Out;
  EXPECT_NE(run.Out.find(": no problems\n"), std::string::npos) << run.Out;
  const TRun dump = Run({"dump", File("russian.lng")});
  EXPECT_NE(dump.Out.find("\"воскресенье\""), std::string::npos) << dump.Out;
}

// Texts are paired by Form1|path, not by identifier number: the base uses 1 to 6 and the
// translation 10 to 15.
TEST_F(CheckCommandTest, ComparesTranslationsWithTheBase) {
  const std::string base = WriteLang("english.lng", [](TLangDocument& f) {
    const char* texts[] = {"&Open", "%d files", "Line1\r\nLine2", " Name:", "A && B", "Save"};
    const char* paths[] = {"Open", "Files", "Memo", "Name", "Both", "Save"};
    for (std::uint16_t i = 0; i < 6; ++i) {
      f.Props().Add("Form1", paths[i], i + 1);
      f.AppendIdent(i + 1, texts[i], 0);
    }
    f.AppendIdent(21, "Quit?", 0);
  });
  const std::string russian = WriteLang("russian.lng", [](TLangDocument& f) {
    const char* texts[] = {"Открыть", "%d файлов %s", "Строка1", "Имя: ", "А && Б", "Сохранить"};
    const char* paths[] = {"Open", "Files", "Memo", "Name", "Both", "Extra"};
    for (std::uint16_t i = 0; i < 6; ++i) {
      f.Props().Add("Form1", paths[i], i + 10);
      f.AppendIdent(i + 10, texts[i], 0);
    }
    f.AppendIdent(21, "Выйти?", 0);
  });
  const TRun run = Run({"check", russian, "--base", base});
  EXPECT_EQ(run.Code, 1);
  // Each finding names the file and the byte where the text stands, the check, the key and
  // what is wrong.
  const auto at = [&](const std::string& name, const std::string& text) {
    const std::string bytes = ReadText(File(name));
    // Searching for the text plus its zero byte finds the copy in the string pool, so the byte is
    // where that string starts. A missing finding points into the base, an extra one into the
    // translation.
    return File(name) + ":" + std::to_string(bytes.find(text + '\0'));
  };
  for (const std::string& problem : std::vector<std::string>{
           at("russian.lng", "Открыть") +
               ": accelerators: Form1|Open: 1 \"&\" in the base, 0 in the translation",
           at("russian.lng", "%d файлов %s") + ": printf: Form1|Files: format marker \"%s\" added",
           at("russian.lng", "Строка1") +
               ": newlines: Form1|Memo: 1 in the base, 0 in the translation",
           at("russian.lng", "Имя: ") +
               ": start-whitespace: Form1|Name: \" \" in the base, \"\" in the",
           at("russian.lng", "Имя: ") +
               ": end-whitespace: Form1|Name: \"\" in the base, \" \" in the",
           at("english.lng", "Save") + ": missing: Form1|Save: not in " + russian,
           at("russian.lng", "Сохранить") + ": extra: Form1|Extra: not in " + base,
           russian + ": 8 problems",
       }) {
    EXPECT_NE(run.Out.find(problem), std::string::npos) << problem << "\n" << run.Out;
  }
  // "A && B" and "А && Б" hold the same ampersands, so no check fires for Both.
  EXPECT_EQ(run.Out.find("Form1|Both"), std::string::npos);
  EXPECT_EQ(run.Out.find("#21"), std::string::npos);
  // --ignore may repeat and takes comma lists. Three checks with one finding each are dropped, so
  // 8 - 3 = 5 remain.
  const TRun ignoring = Run({"check", russian, "--base", base, "--ignore", "accelerators,printf",
                             "--ignore", "newlines"});
  EXPECT_NE(ignoring.Out.find(russian + ": 5 problems"), std::string::npos) << ignoring.Out;
}

// A damaged file's problems, and the findings of a comparison, stop after the first hundred
// with a count of the rest.
TEST_F(CheckCommandTest, ALongReportStopsWithACountOfTheRest) {
  const auto fill = [](const char* text) {
    // Builds a fill that writes 250 paths and identifiers, all with the same text.
    return [text](TLangDocument& f) {
      for (std::uint16_t i = 1; i <= 250; ++i) {
        f.Props().Add("Form1", "L" + std::to_string(i), i);
        f.AppendIdent(i, text, 0);
      }
    };
  };
  const std::string base = WriteLang("english.lng", fill("&Open"));
  const std::string russian = WriteLang("russian.lng", fill("Открыть"));
  const TRun run = Run({"check", russian, "--base", base});
  EXPECT_EQ(run.Code, 1);
  // Every pair differs in its "&", giving 250 findings: 100 lines shown, plus one line for the 150
  // not shown and the total line, 102 in all.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 102) << run.Out;
  EXPECT_NE(run.Out.find(russian + ": 150 more not shown\n" + russian + ": 250 problems\n"),
            std::string::npos)
      << run.Out;
}

}  // namespace
}  // namespace vessa::lngtool::test
