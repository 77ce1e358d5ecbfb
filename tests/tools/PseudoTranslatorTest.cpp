#include <gtest/gtest.h>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/PseudoTranslator.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {
namespace {

std::string Pseudo(std::string_view text, TPseudoOptions options = {},
                   const std::string& codePage = "") {
  const TTextCodec codec(codePage);
  return TPseudoTranslator(options, codec).Translate(text);
}

// Each line of a plain text, and a rich text as a whole, grows by 40% of the characters it
// shows, rounded up; an entity and "&&" show one character, the '&' of an accelerator and
// tags none.
TEST(PseudoTranslatorTest, MarksAccentsAndLengthensKeepingWhatTheProgramReads) {
  const struct {
    const char* Text;
    const char* Pseudo;
  } cases[] = {
      {"Save", "[Šåṽé~~]"},
      {"&Open", "[&Oþéñ~~]"},  // the key stays
      {"Fish && Chips", "[Ƒîšĥ && Çĥîþš~~~~~]"},
      {"  Name: ", "  [Ñåɱé:~~] "},
      {"\nTotal\t", "\n[Ţöţåļ~~]\t"},
      {"%d of %s files", "[%d öƒ %s ƒîļéš~~~~~~]"},
      {"%%d is %1", "[%%ð îš %1~~~~]"},  // "%%" is a percent sign; the 'd' after it is text
      {"100% sure", "[100% šûŕé~~~~]"},
      {"Line one\r\nLine two", "[Ļîñé öñé~~~~]\r\n[Ļîñé ţŵö~~~~]"},
      {"Apple\r\n-\r\n Pear \r\n", "[Åþþļé~~]\r\n-\r\n [Þéåŕ~~] \r\n"},  // list items
      {"Say &quot;hi&quot; &#39;x&#x27;", "[Šåý &quot;ĥî&quot; &#39;ẋ&#x27;~~~~~]"},
      {"<b>Bold</b> text", "<b>[Ɓöļð</b> ţéẋţ~~~~]"},
      {"<p>One</p>\n<p>Two</p>", "<p>[Öñé</p>\n<p>Ţŵö~~~]</p>"},  // one padding, at the end
      {"a < b", "[å < ƀ~~]"},
      {"<none>", "[<none>]"},
      {"Abcdefghijklmnopqrstuvwxy", "[Åƀçðéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋý~~~~~~~ ~~]"},
      {"Привет", "[Привет~~~]"},
      {"", ""},
      {"-", "-"},  // a menu separator
      {" ... ", " ... "},
      {" \r\n ", " \r\n "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Pseudo(c.Text), c.Pseudo);
  }
}

TEST(PseudoTranslatorTest, ExpansionAndStyleAreChosen) {
  EXPECT_EQ(Pseudo("Save", {.Expansion = 0}), "[Šåṽé]");
  EXPECT_EQ(Pseudo("Save", {.Expansion = 100}), "[Šåṽé~~~~]");
  EXPECT_EQ(Pseudo("Open %1 &now", {.Style = TPseudoStyle::Bidi}),
            "[\u202EOpen\u202C %1 &n\u202Eow\u202C~~~~~]");
}

// A code page without a letter's accented form keeps the letter plain; one without the
// overrides cannot have the bidi style.
TEST(PseudoTranslatorTest, WritesOnlyWhatTheCodePageHolds) {
  EXPECT_EQ(Pseudo("Bob", {}, "windows-1252"), "[Böb~~]");  // 'ƀ' is not in windows-1252
  EXPECT_EQ(Pseudo("Save", {}, "windows-1251"), "[Save~~]");
  const TTextCodec cyrillic("windows-1251");
  EXPECT_THROW(TPseudoTranslator({.Style = TPseudoStyle::Bidi}, cyrillic), ELngTool);
}

// The translators' checks find no difference between a text and its pseudo translation, in
// either style and at any expansion.
TEST(PseudoTranslatorTest, PassesTheTranslatorsChecks) {
  const char* const texts[] = {
      "E&xit\tCtrl+Q",
      "Save &",
      "Fish &\nChips",
      "&%1 files",
      "&Ärger",
      "50%",
      "%5.2f%% of %ld",
      "%2$s by %1$s",
      "%1 of %2, %10",
      "  \r\nLines\r\nand more\r\n  ",
      "<html><head/><body><p>Text &amp; &quot;more&quot;</p><br/></body></html>",
      "Tom &amp; &Jerry",
      "<a href=\"x?a=1&b=%s\">%d links</a>",
      "x<y>z",
      "Ünïcödé ✓ &Ä",
  };
  for (const int expansion : {0, 40, 300}) {
    for (const TPseudoStyle style : {TPseudoStyle::Accented, TPseudoStyle::Bidi}) {
      for (const char* text : texts) {
        const std::string pseudo = Pseudo(text, {.Expansion = expansion, .Style = style});
        SCOPED_TRACE(std::string(text) + " -> " + pseudo);
        // Its marks at both ends are brackets and stand after the end punctuation, on purpose.
        std::vector<std::string> found;
        for (const TCheckFinding& finding :
             CheckTranslation(text, pseudo, TCheckSelection({"brackets", "end-punctuation"}))) {
          found.push_back(std::string(finding.Check) + ": " + finding.Message);
        }
        EXPECT_EQ(found, std::vector<std::string>{});
        EXPECT_NE(pseudo, text);
      }
    }
  }
}

}  // namespace
}  // namespace vessa::lngtool
