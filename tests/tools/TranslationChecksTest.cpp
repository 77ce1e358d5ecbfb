#include <gtest/gtest.h>

#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {
namespace {

TEST(TranslationChecksTest, CountsMarksLiteralPairsAndLineBreaks) {
  const struct {
    const char* Text;
    int Accelerators, Markers, Breaks;
  } cases[] = {
      {"", 0, 0, 0},
      {"&Open", 1, 0, 0},
      {"Fish && &Chips", 1, 0, 0},
      {"&&&x", 1, 0, 0},
      {"100%% of %d in %s", 0, 2, 0},
      {"%%%", 0, 1, 0},
      {"a\r\nb\nc\rd", 0, 0, 3},
      {"\r\n\r\n", 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(CountAccelerators(c.Text), c.Accelerators);
    EXPECT_EQ(CountFormatMarkers(c.Text), c.Markers);
    EXPECT_EQ(CountLineBreaks(c.Text), c.Breaks);
  }
}

TEST(TranslationChecksTest, SpacesAtTheEndsMustStayAsTheyWere) {
  EXPECT_TRUE(CompareTranslation(" a ", " b ").empty());
  EXPECT_TRUE(CompareTranslation("  ", "  ").empty());
  EXPECT_EQ(CompareTranslation("  ", " ").size(), 1u);  // spaces alone: reported once
  EXPECT_EQ(CompareTranslation("\ta", "a"),
            std::vector<std::string>{
                "leading spaces changed: \"\\t\" in the base, \"\" in the translation"});
}

}  // namespace
}  // namespace vessa::lngtool
