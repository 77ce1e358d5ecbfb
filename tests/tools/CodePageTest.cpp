/*
 * Checks that files whose texts use a legacy single-byte code page go out to JSON and PO as UTF-8
 * and come back as the same bytes. A character the code page lacks is refused with the JSON path
 * or PO key that holds it. The code page is given with --codepage on export and recorded in the
 * JSON "Codepage" member or the PO header X-Lng-Codepage. Build and import-po then read it from
 * there.
 */
#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool::test {
namespace {

// A legacy file in windows-1251: "Привет", the font "Ариал", "р." and a no-break space.
void FillCp1251(TLangDocument& f) {
  f.Header().CurrencyString = "\xF0.";
  // A one-byte separator exports as the UTF-8 character for that code-page byte.
  f.Header().ThousandSeparator = '\xA0';
  f.AppendFont("\xC0\xF0\xE8\xE0\xEB", 10, 0);
  f.Props().Add("Form1", "Caption", 1);
  f.AppendIdent(1, "\xCF\xF0\xE8\xE2\xE5\xF2", 1);
}

using CodePageTest = TToolTest;

TEST_F(CodePageTest, JsonRoundTripThroughUtf8) {
  const std::string file = WriteLang("ru1251.lng", FillCp1251);
  ASSERT_EQ(Run({"export", file, "--codepage", "windows-1251", "-o", File("ru.json")}).Code, 0);
  const TJson json = TJson::parse(ReadText(File("ru.json")));
  EXPECT_EQ(json["Codepage"], "windows-1251");
  EXPECT_EQ(json["Idents"][0]["Str"], "Привет");
  EXPECT_EQ(json["Fonts"][0]["Name"], "Ариал");
  EXPECT_EQ(json["Header"]["ThousandSeparator"], "\u00A0");
  // The recorded code page converts back.
  const TRun built = Run({"build", File("ru.json"), "-o", File("back.lng")});
  ASSERT_EQ(built.Code, 0) << built.Err;
  EXPECT_EQ(Read("back.lng"), Read("ru1251.lng"));

  TJson wide = json;
  // Adds U+4E2D, which windows-1251 cannot hold.
  wide["Idents"][0]["Str"] = "Привет 中";
  Write("wide.json", wide.dump());
  const TRun refused = Run({"build", File("wide.json"), "-o", File("wide.lng")});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_NE(refused.Err.find("$.Idents[0].Str: U+4E2D '中' has no place in windows-1251"),
            std::string::npos)
      << refused.Err;
}

TEST_F(CodePageTest, PoRoundTripAndRefusalOfAnUnmappableCharacter) {
  const std::string file = WriteLang("ru1251.lng", FillCp1251);
  const TRun plain = Run({"export-po", file, "-o", File("x.po")});
  // Without --codepage the texts are taken as UTF-8, and the raw bytes make the export fail.
  EXPECT_EQ(plain.Code, 1);
  EXPECT_NE(plain.Err.find("Form1|Caption: the base text has bytes that are not valid UTF-8"),
            std::string::npos)
      << plain.Err;

  ASSERT_EQ(Run({"export-po", file, "--codepage", "windows-1251", "-o", File("ru.po")}).Code, 0);
  std::string po = ReadText(File("ru.po"));
  EXPECT_NE(po.find("msgid \"Привет\""), std::string::npos) << po;
  EXPECT_NE(po.find("#. font: Ариал,10,regular"), std::string::npos);
  EXPECT_NE(po.find("X-Lng-Codepage: windows-1251"), std::string::npos);

  // Replaces the first empty msgstr after msgid "Привет"; 9 is the length of msgstr "".
  po.replace(po.find("msgstr \"\"", po.find("Привет")), 9, "msgstr \"Пока\"");
  Write("ru.po", po);
  // No --codepage here: import-po reads it from the PO header.
  const TRun imported = Run({"import-po", file, File("ru.po"), "-o", File("out.lng")});
  ASSERT_EQ(imported.Code, 0) << imported.Err;
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  EXPECT_EQ(out.Idents(0).Str, "\xCF\xEE\xEA\xE0");
  // The font number comes from the base entry, not from the PO file.
  EXPECT_EQ(out.Idents(0).Font, 1);

  po.replace(po.find("Пока"), std::string("Пока").size(), "Пока 中");
  Write("wide.po", po);
  const TRun refused = Run({"import-po", file, File("wide.po"), "-o", File("wide.lng")});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_NE(refused.Err.find("Form1|Caption: the translation holds U+4E2D '中', which "
                             "windows-1251 cannot hold"),
            std::string::npos)
      << refused.Err;
  // A refused import writes no output file.
  EXPECT_FALSE(Exists("wide.lng"));
}

TEST(TextCodecTest, ConvertsBothWaysAndRefusesWhatDoesNotConvert) {
  const TTextCodec cp("windows-1251");
  EXPECT_EQ(cp.ToUtf8("\xCF\xF0\xE8"), "При");
  std::string refused;
  EXPECT_EQ(cp.FromUtf8("При", refused), "\xCF\xF0\xE8");
  // An unmappable character yields no value and fills refused with its code point and the
  // character.
  EXPECT_FALSE(cp.FromUtf8("Ā", refused));
  EXPECT_EQ(refused, "U+0100 'Ā'");
  const TTextCodec utf8;
  // A default codec works in UTF-8 and refuses bytes that are not valid UTF-8.
  EXPECT_FALSE(utf8.ToUtf8("\xCF\xF0"));
  EXPECT_EQ(utf8.ToUtf8("При"), "При");
}

}  // namespace
}  // namespace vessa::lngtool::test
