#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

using PseudoCommandTest = TToolTest;

// The sample with texts of every kind the checks look at.
void FillCheckedTexts(TLangDocument& f) {
  FillSample(f);
  f.Props().Add("Form1", "Label1.Caption", 22);
  f.Props().Add("Form1", "Label2.Caption", 23);
  f.AppendIdent(22, "<b>%1</b> of %2 &amp; &Next ", 2);
  f.AppendIdent(23, "%d%% done, %s left\r\n", 0);
  f.AppendIdent(24, std::string(200, 'x'), 0);  // a message
}

TEST_F(PseudoCommandTest, ChangesEveryTextAndKeepsEverythingElse) {
  const std::string base = WriteLang("english.lng", FillCheckedTexts);
  const TRun run = Run({"pseudo", base, "-o", File("pseudo.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  TLangDocument english(base), pseudo(File("pseudo.lng"));
  english.LoadFromBytes(Read("english.lng"));
  pseudo.LoadFromBytes(Read("pseudo.lng"));
  // Header with its locale block, fonts, names and index are the base's: only the pool
  // differs, so the two files agree up to it.
  EXPECT_EQ(pseudo.Header().LongDateFormat, english.Header().LongDateFormat);
  EXPECT_EQ(pseudo.Header().ExtraValues, english.Header().ExtraValues);
  EXPECT_EQ(pseudo.FontSectionByte(), english.FontSectionByte());
  ASSERT_EQ(pseudo.FontCount(), english.FontCount());
  EXPECT_EQ(pseudo.Fonts(1).Style, english.Fonts(1).Style);
  EXPECT_EQ(pseudo.NameList().Strings(0), english.NameList().Strings(0));
  ASSERT_EQ(pseudo.IdentCount(), english.IdentCount());
  for (int i = 0; i < english.IdentCount(); ++i) {
    EXPECT_EQ(pseudo.Idents(i).Ident, english.Idents(i).Ident);
    EXPECT_EQ(pseudo.Idents(i).Font, english.Idents(i).Font);
  }
  EXPECT_EQ(pseudo.Idents(0).Str, "⟦Ṁåîñ ŵîñðöŵ~~~~~⟧");
  EXPECT_EQ(pseudo.Idents(3).Str, "");           // an empty text shows nothing to mark
  EXPECT_EQ(pseudo.Idents(4).Str, "⟦Ǫûîţ~~?⟧");  // a message too
  EXPECT_EQ(pseudo.Idents(5).Str, "<b>⟦%1</b> öƒ %2 &amp; &Néẋţ~~~~~~⟧ ");
  // Texts lie in the string pool, which has no length bytes: a pseudo text may outgrow the
  // 255 bytes of the format's byte strings.
  EXPECT_EQ(pseudo.Idents(7).Str.size(), 3 + 200 * 3 + 80 + 3);
}

// What a translator's tools and our own checks would say of a translation, they say of the
// pseudo language: no problem, through check, msgfmt and import-po --strict, which gives the
// pseudo language again byte for byte.
TEST_F(PseudoCommandTest, PassesCheckMsgfmtAndAStrictPoRoundTrip) {
  const std::string base = WriteLang("english.lng", FillCheckedTexts);
  for (const char* style : {"accented", "bidi"}) {
    SCOPED_TRACE(style);
    ASSERT_EQ(
        Run({"pseudo", base, "-o", File("pseudo.lng"), "--style", style, "--expansion", "120"})
            .Code,
        0);
    // The pseudo language's marks are brackets after the end punctuation, on purpose.
    const TRun check =
        Run({"check", "--base", base, File("pseudo.lng"), "--ignore", "brackets,end-punctuation"});
    EXPECT_EQ(check.Code, 0) << check.Out;
    ASSERT_EQ(Run({"export-po", base, File("pseudo.lng"), "-o", File("pseudo.po")}).Code, 0);
    const TRun msgfmt = RunProgram(
        {"msgfmt", "--check", "--check-accelerators=&", "-o", "/dev/null", File("pseudo.po")});
    EXPECT_EQ(msgfmt.Code, 0) << msgfmt.Err;
    const TRun import = Run({"import-po", "--strict", "--ignore", "brackets,end-punctuation", base,
                             File("pseudo.po"), "-o", File("again.lng")});
    ASSERT_EQ(import.Code, 0) << import.Err;
    EXPECT_EQ(Read("again.lng"), Read("pseudo.lng"));
  }
}

TEST_F(PseudoCommandTest, RefusesBadInputAndOptions) {
  const std::string base = WriteLang("english.lng", FillSample);
  const std::string latin1 = WriteLang("latin1.lng", [](TLangDocument& f) {
    f.Props().Add("Form1", "Caption", 1);
    f.AppendIdent(1, "Caf\xe9", 0);  // "Café" in ISO 8859-1, no UTF-8
  });
  Write("notlang.lng", std::string("XX2.00"));
  const struct {
    std::vector<std::string> Args;
    int Code;
    const char* Says;
  } cases[] = {
      {{"pseudo", File("notlang.lng"), "-o", File("out.lng")}, 2, "Not a language file"},
      {{"pseudo", latin1, "-o", File("out.lng")}, 1, "identifier 1: the base text has bytes"},
      {{"pseudo", base, "-o", File("out.lng"), "--style", "mirror"}, 2, "--style"},
      {{"pseudo", base, "-o", File("out.lng"), "--expansion", "-5"}, 2, "--expansion"},
      {{"pseudo", base, "-o", File("out.lng"), "--style", "bidi", "--codepage", "windows-1251"},
       2,
       "cannot hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args[1] + " " + c.Args.back());
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Code, c.Code);
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    EXPECT_FALSE(Exists("out.lng"));
  }
  // With its code page named, the file is pseudo-translated in that code page.
  ASSERT_EQ(Run({"pseudo", latin1, "-o", File("out.lng"), "--codepage", "windows-1252"}).Code, 0);
  TLangDocument out(File("out.lng"));
  out.LoadFromBytes(Read("out.lng"));
  EXPECT_EQ(out.Idents(0).Str, "\xab\xc7\xe5\x83\xe9~~\xbb");
}

}  // namespace
}  // namespace vessa::lngtool::test
