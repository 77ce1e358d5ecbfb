#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Text.h"

namespace vessa {
namespace {

int Sign(int order) { return (order > 0) - (order < 0); }

TEST(TextTest, AnsiLowerCaseLowersEveryLetter) {
  const struct {
    const char* Text;
    const char* Lower;
  } cases[] = {
      {"Русский", "русский"},
      {"ABC xyz 123", "abc xyz 123"},
      {"ÄÖÜ ÉÈ", "äöü éè"},
      {"ΑΒΓ", "αβγ"},
      {"Я\xFF"
       "Б",
       "я\xFF"
       "б"},  // an ill-formed byte passes through
      {"\xC0\xAF", "\xC0\xAF"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiLowerCase(c.Text), c.Lower) << c.Text;
}

TEST(TextTest, AnsiCompareTextFoldsCaseAndOrdersByCodePoint) {
  const struct {
    const char* A;
    const char* B;
    int Order;
  } cases[] = {
      {"Русский", "РУССКИЙ", 0},
      {"Straße", "STRAßE", 0},
      {"ÄBC", "äbc", 0},
      {"Kelvin", "\u212Aelvin", 0},  // the Kelvin sign folds to k
      {"apple", "Banana", -1},
      {"ab", "ABC", -1},
      {"", "a", -1},
      {"z", "é", -1},
      {"яблоко", "Ящик", -1},
      {"я", "\xFF", -1},  // ill-formed bytes after every character
      {"a\xFF", "a\xF4\x8F\xBF\xBF", 1},
      {"\xC0", "\xC1", -1},
      {"\xFF", "\xFF", 0},
      // Texts that share their first bytes: the comparison goes by characters all the same.
      {"Form1.Button10.Caption", "Form1.Button9.Caption", -1},
      {"Form1.Button1.Caption", "FORM1.BUTTON1.CAPTION", 0},
      {"Form.Ä", "Form.ä", 0},  // Ä and ä share their first byte
      {"Form.Ä1", "Form.ä2", -1},
      {"x\xE2\x82", "x€", 1},  // a cut character is two ill-formed bytes
      {"x€y", "x€", 1},
      {"Панель1", "ПАНЕЛЬ2", -1},
      // Longer than the eight bytes the hash lowers at once, with characters of other lengths
      // folding alike at every place.
      {"Panel12.Button345.\u212Aaption", "PANEL12.BUTTON345.kAPTION", 0},
      {"\u212APanel12.Button345.Caption", "kpanel12.button345.caption", 0},
      {"Panel12.Button345.Caption\u017F", "Panel12.Button345.CaptionS", 0},  // long s
      {"Panel12.Button345.Caption", "Panel12.Button345.Captio", 1},
      {"Panel12.Button345.Caption\xFF", "Panel12.Button345.Caption\xFE", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " / " + c.B);
    EXPECT_EQ(Sign(AnsiCompareText(c.A, c.B)), c.Order);
    EXPECT_EQ(Sign(AnsiCompareText(c.B, c.A)), -c.Order);
    EXPECT_EQ(AnsiSameText(c.A, c.B), c.Order == 0);
    // Texts that compare equal hash alike; the others, here, do not.
    EXPECT_EQ(AnsiTextHash(c.A) == AnsiTextHash(c.B), c.Order == 0);
  }
  // A text longer than a path can be is hashed whole.
  const std::string longText = std::string(300, 'x') + "Ä";
  EXPECT_EQ(AnsiTextHash(longText), AnsiTextHash(AnsiLowerCase(longText)));
  EXPECT_NE(AnsiTextHash(longText), AnsiTextHash(std::string(300, 'x') + "Ö"));
}

TEST(TextTest, CompareTextFoldsOnlyAsciiLetters) {
  EXPECT_EQ(CompareText("Caption", "CAPTION"), 0);
  EXPECT_TRUE(SameText("Items", "iTEMS"));
  EXPECT_NE(CompareText("Я", "я"), 0);
  EXPECT_FALSE(SameText("Ä", "ä"));
  EXPECT_LT(CompareText("a", "B"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_GT(CompareText("\xFF", "a"), 0);  // bytes compare unsigned
  EXPECT_FALSE(SameText("a", "ab"));
}

TEST(TextTest, CutToCapacityNeverSplitsACharacter) {
  const struct {
    const char* Text;
    std::size_t Capacity;
    const char* Cut;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 2, "ab"},
      {"яя", 3, "я"},
      {"я", 1, ""},
      {"€", 2, ""},
      {"a😀", 4, "a"},
      {"a😀", 5, "a😀"},
      {"", 0, ""},
      // A character followed by stray continuation bytes stays whole.
      {"a€\xAC", 4, "a€"},
      {"я\x80", 2, "я"},
      // A run of continuation bytes longer than any character is cut where it stands.
      {"\x80\x80\x80\x80\x80", 2, "\x80\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutToCapacity(c.Text, c.Capacity), c.Cut) << c.Text << " to " << c.Capacity;
  }
  // At every capacity the cut ends at the last character boundary that fits.
  const std::string text = "aя€😀b";
  const std::size_t boundaries[] = {0, 1, 3, 6, 10, 11};
  for (std::size_t capacity = 0; capacity <= text.size() + 1; ++capacity) {
    std::size_t expected = 0;
    for (std::size_t boundary : boundaries) {
      if (boundary <= capacity) expected = boundary;
    }
    EXPECT_EQ(CutToCapacity(text, capacity), text.substr(0, expected)) << capacity;
  }
}

TEST(TextTest, CutToCharactersCountsCharactersWithinAByteLimit) {
  const struct {
    const char* Text;
    std::size_t Characters;
    std::size_t Count;  // CharacterCount of Text
    const char* Cut;
  } cases[] = {
      {"воскресенье", 20, 11, "воскресенье"},  // 22 bytes, 11 characters
      {"воскресенье", 6, 11, "воскре"},
      {"a😀b", 2, 3, "a😀"},
      {"abc", 0, 3, ""},
      {"", 5, 0, ""},
      // A byte that begins no character is one character of its own.
      {"\xFF\xFE"
       "ab",
       3, 4,
       "\xFF\xFE"
       "a"},
      {"я\x80z", 2, 3, "я\x80"},
      {"\xE2\x82z", 2, 3, "\xE2\x82"},  // a character cut short: two bytes of their own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterCount(c.Text), c.Count) << c.Text;
    EXPECT_EQ(CutToCharacters(c.Text, c.Characters, 255), c.Cut)
        << c.Text << " to " << c.Characters;
  }
  // The byte limit holds too, and still never splits a character.
  EXPECT_EQ(CutToCharacters("яяя", 3, 5), "яя");
  const std::string wide(200, 'x');
  EXPECT_EQ(CutToCharacters(wide + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", 255, 255).size(), 254u);
}

TEST(TextTest, IsValidUtf8) {
  EXPECT_TRUE(IsValidUtf8("Русский 😀"));
  EXPECT_FALSE(IsValidUtf8("\xFF"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // an overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));  // cut inside a character
}

}  // namespace
}  // namespace vessa
