/*
 * Checks that export to JSON followed by build gives back the original bytes for a set of file
 * shapes. It also checks that the JSON form writes texts as UTF-8 or as hex, that a version 1.50
 * file builds as its 2.00 equivalent, and that build refuses JSON that does not fit, naming the
 * JSON path. kShapes feeds the parameterised round-trip tests through TShape, which pairs a test
 * name with a fill function for TLangDocument.
 */
#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool::test {
namespace {

struct TShape {
  const char* Name;
  TFill Fill;
};

// The shapes cover edge cases: repeated fonts, names out of order and empty, an empty component,
// identifiers out of order or repeated, a font number above the count, and bytes that are not
// UTF-8.
const TShape kShapes[] = {
    {"Empty", [](TLangDocument&) {}},
    {"FontStyleBits",
     [](TLangDocument& f) {
       f.SetFontSectionByte(0xFF);
       f.AppendFont("Arial", 10, 0xF0);
       f.AppendFont("Arial", 10, 0x1F);
       f.AppendFont("Arial", 10, 0xF0);  // an equal font stays a font of its own
       f.AppendIdent(1, "x", 3);
     }},
    {"Names",
     [](TLangDocument& f) {
       f.NameList().Add("Zeta");
       f.NameList().Add("alpha");
       f.NameList().Add("");
     }},
    {"Index",
     [](TLangDocument& f) {
       f.Props().Add("Form1", "Caption", 1);
       f.Props().Add("Form1", "Button1.Caption", 2);
       f.Props().Add("about", "Label1.Caption", 3);
       AddEmptyComp(f, "Empty");
       f.AppendIdent(1, "A", 0);
       f.AppendIdent(2, "B", 0);
       f.AppendIdent(3, "C", 0);
     }},
    {"EntriesOutOfOrder",
     [](TLangDocument& f) {
       f.AppendIdent(5, "five", 0);
       f.AppendIdent(3, "three", 0);
       // Build must reproduce entries as written, so neither the bad font number nor the repeated
       // identifier may be dropped or reordered.
       f.AppendIdent(9, "nine", 7);  // a font number above the font count is kept
       f.AppendIdent(9, "nine again", 0);
       // Covers the largest 16-bit identifier and an empty text.
       f.AppendIdent(65535, "", 0);
     }},
    {"NotUtf8",
     [](TLangDocument& f) {
       f.Header().CurrencyString = "\xA4";
       f.Header().ThousandSeparator = '\xA0';
       f.Header().DecimalSeparator = '\0';
       f.Header().ExtraNames[3] = "\xFF\xFE";
       f.AppendFont("\xC0rial", 9, 1);
       f.NameList().Add("\x80");
       f.Props().Add("Form\xE9", "P\xE9.Caption", 1);
       f.AppendIdent(1, "caf\xE9 \xD0\xB4", 1);
     }},
    {"Sample", FillSample},
    {"RussianLocale", FillRussianLocale},
};

class ExportBuildRoundTrip : public TToolTest, public ::testing::WithParamInterface<TShape> {};

TEST_P(ExportBuildRoundTrip, BuildingTheExportGivesTheSameBytes) {
  const TBytes original = WriterBytes(GetParam().Fill);
  Write("in.lng", original);
  const TRun exported = Run({"export", File("in.lng"), "-o", File("out.json")});
  ASSERT_EQ(exported.Code, 0) << exported.Err;
  const TRun built = Run({"build", File("out.json"), "-o", File("out.lng")});
  ASSERT_EQ(built.Code, 0) << built.Err;
  // Byte equality: any field the JSON form loses or rewrites breaks this.
  EXPECT_EQ(Read("out.lng"), original);
}

// A document built from JSON in memory, as a program using the JSON form does without saving,
// gives that JSON back.
TEST_P(ExportBuildRoundTrip, ADocumentBuiltFromJsonGivesTheSameJson) {
  // Nothing is read from disk; the name only labels the document.
  TLangDocument loaded(File("in.lng"));
  loaded.LoadFromBytes(WriterBytes(GetParam().Fill));
  const TTextCodec codec;
  const TJson json = LangFileToJson(loaded, codec);
  TLangDocument built(File("out.lng"));
  LangFileFromJson(json, built, codec);
  // The JSON is compared whole, so the in-memory build must keep every member the export wrote.
  EXPECT_EQ(LangFileToJson(built, codec), json);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ExportBuildRoundTrip, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.Name); });

using ExportCommandTest = TToolTest;

TEST_F(ExportCommandTest, EmptyFileIs138BytesAndTextsAreUtf8OrHex) {
  EXPECT_EQ(WriterBytes([](TLangDocument&) {}).size(), 138u);
  // kShapes[5] is NotUtf8.
  ASSERT_EQ(Run({"export", WriteLang("in.lng", kShapes[5].Fill), "-o", File("j.json")}).Code, 0);
  const TJson json = TJson::parse(ReadText(File("j.json")));
  EXPECT_EQ(json["Format"], "lngtool-json 1");
  EXPECT_EQ(json["Header"]["Magic"], "LF");
  // A lone \xA4 is not valid UTF-8 and is written as a hex object. A zero byte is valid UTF-8, so
  // it stays a one-character string.
  EXPECT_EQ(json["Header"]["CurrencyString"], TJson({{"hex", "A4"}}));
  EXPECT_EQ(json["Header"]["DecimalSeparator"], std::string(1, '\0'));
  // The hex spells out the bytes of "P\xE9.Caption" in order.
  EXPECT_EQ(json["Props"][0]["Paths"][0]["Path"], TJson({{"hex", "50E92E43617074696F6E"}}));
  EXPECT_EQ(json["Idents"][0]["Str"], TJson({{"hex", "636166E920D0B4"}}));
  EXPECT_EQ(json["Fonts"][0]["Style"], 1);
}

TEST_F(ExportCommandTest, Version150FileBuildsAsItsVersion200Equivalent) {
  // The writer's file with the identifier table rewritten with 2-byte offsets.
  const TBytes modern = WriterBytes(FillSample);
  TLangDocument sample("unused.lng");
  FillSample(sample);
  std::size_t pool = 0;
  // Each text takes its bytes plus one zero byte in the pool.
  for (int i = 0; i < sample.IdentCount(); ++i) pool += sample.Idents(i).Str.size() + 1;
  // In 2.00 form each entry is 8 bytes, so this is the first byte of the first entry, after the
  // table's count.
  const std::size_t entries =
      modern.size() - pool - 8 * static_cast<std::size_t>(sample.IdentCount());
  TBytes legacy(modern.begin(), modern.begin() + static_cast<std::ptrdiff_t>(entries));
  // Bytes 2 to 5, after "LF", hold the version text.
  std::copy_n("1.50", 4, legacy.begin() + 2);
  // Each 8-byte entry becomes 6 bytes: the identifier, the two low offset bytes and the font. The
  // two high offset bytes are dropped, which holds only while the pool is small.
  for (std::size_t at = entries; at < modern.size() - pool; at += 8) {
    legacy.insert(legacy.end(), modern.begin() + static_cast<std::ptrdiff_t>(at),
                  modern.begin() + static_cast<std::ptrdiff_t>(at + 4));  // ident, offset low
    legacy.insert(legacy.end(), modern.begin() + static_cast<std::ptrdiff_t>(at + 6),
                  modern.begin() + static_cast<std::ptrdiff_t>(at + 8));  // font
  }
  legacy.insert(legacy.end(), modern.end() - static_cast<std::ptrdiff_t>(pool), modern.end());
  Write("old.lng", legacy);
  ASSERT_EQ(Run({"export", File("old.lng"), "-o", File("old.json")}).Code, 0);
  EXPECT_EQ(TJson::parse(ReadText(File("old.json")))["Header"]["Version"], "1.50");
  ASSERT_EQ(Run({"build", File("old.json"), "-o", File("new.lng")}).Code, 0);
  // Build writes the 2.00 form with 4-byte offsets, even though the JSON keeps "1.50".
  EXPECT_EQ(Read("new.lng"), modern);
}

TEST_F(ExportCommandTest, BuildRefusesJsonThatDoesNotFitNamingThePath) {
  ASSERT_EQ(Run({"export", WriteLang("in.lng", FillSample), "-o", File("good.json")}).Code, 0);
  const TJson good = TJson::parse(ReadText(File("good.json")));
  // Each case breaks one member of a valid export. "воскресенье, понедельник" is 11 + 2 + 11 = 24
  // characters, counted in characters rather than bytes.
  const struct {
    std::function<void(TJson&)> Break;
    std::string Message;
  } cases[] = {
      {[](TJson& j) { j["Idents"][1]["Font"] = 70000; }, "$.Idents[1].Font: 70000 is above 65535"},
      {[](TJson& j) { j["Idents"][0]["Ident"] = -1; }, "$.Idents[0].Ident: -1 is negative"},
      {[](TJson& j) { j["Idents"][0]["Str"] = std::string("a\0b", 3); },
       "$.Idents[0].Str: holds a zero byte"},
      {[](TJson& j) { j["Header"]["CurrencyString"] = "12345678901"; },
       "$.Header.CurrencyString: 11 characters, above the capacity of 10"},
      {[](TJson& j) { j["Header"]["LongDayNames"][0] = "воскресенье, понедельник"; },
       "$.Header.LongDayNames[0]: 24 characters, above the capacity of 20"},
      {[](TJson& j) { j["Header"]["ShortMonthNames"].erase(0); },
       "$.Header.ShortMonthNames: has 11 items, expected 12"},
      {[](TJson& j) { j["Header"]["DateSeparator"] = ".."; },
       "$.Header.DateSeparator: must be one byte"},
      {[](TJson& j) { j["Header"]["Magic"] = "XY"; }, "$.Header.Magic: must be \"LF\""},
      {[](TJson& j) { j["Header"]["Bogus"] = 1; }, "$.Header.Bogus: unknown member"},
      {[](TJson& j) { j.erase("Fonts"); }, "$.Fonts: missing"},
      {[](TJson& j) { j["Fonts"][0]["Size"] = "8"; },
       "$.Fonts[0].Size: expected an integer, found string"},
      {[](TJson& j) { j["Fonts"][0]["Name"] = std::string(256, 'a'); },
       "$.Fonts[0].Name: 256 bytes, above the capacity of 255"},
      {[](TJson& j) {
         j["NameList"][0] = TJson({{"hex", "4G"}});
       },
       "$.NameList[0]: \"4G\" is not a hex byte"},
      {[](TJson& j) { j["Props"][2]["Component"] = "FORM1"; },
       "$.Props[2].Component: \"FORM1\" repeats a component"},
      {[](TJson& j) { j["Props"][1]["Paths"][1]["Path"] = "button1.caption"; },
       "$.Props[1].Paths[1].Path: \"button1.caption\" repeats a path"},
      {[](TJson& j) { j["ExtraValues"] = 1; }, "$.ExtraValues: unknown member"},
      {[](TJson& j) { j["Format"] = "other"; }, "$.Format: must be \"lngtool-json 1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    TJson broken = good;
    c.Break(broken);
    Write("bad.json", broken.dump());
    const TRun run = Run({"build", File("bad.json"), "-o", File("bad.lng")});
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    // A refused build writes no output file.
    EXPECT_FALSE(Exists("bad.lng"));
  }
  // Text that does not parse, a number too large for any value included.
  for (const char* text : {"{\"Format\": ", "{\"Format\": 1e99999}"}) {
    SCOPED_TRACE(text);
    Write("unparsable.json", text);
    const TRun run = Run({"build", File("unparsable.json"), "-o", File("bad.lng")});
    // Text that does not parse exits with 2, apart from the 1 used for JSON that parses but does
    // not fit. A number beyond any value counts as not JSON.
    EXPECT_EQ(run.Code, 2);
    EXPECT_NE(run.Err.find(File("unparsable.json") + ": not JSON"), std::string::npos) << run.Err;
    EXPECT_FALSE(Exists("bad.lng"));
  }
}

}  // namespace
}  // namespace vessa::lngtool::test
