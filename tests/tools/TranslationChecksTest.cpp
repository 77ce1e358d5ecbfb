#include <gtest/gtest.h>

#include "tools/lngtool/FormatMarkers.h"
#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {
namespace {

TEST(TranslationChecksTest, CountsMarksLiteralPairsAndLineBreaks) {
  const struct {
    const char* Text;
    int Accelerators, Breaks;
  } cases[] = {
      {"", 0, 0},     {"&Open", 1, 0},        {"Fish && &Chips", 1, 0},
      {"&&&x", 1, 0}, {"a\r\nb\nc\rd", 0, 3}, {"\r\n\r\n", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(CountAccelerators(c.Text), c.Accelerators);
    EXPECT_EQ(CountLineBreaks(c.Text), c.Breaks);
  }
}

TEST(TranslationChecksTest, ReadsPrintfAndNumberedMarkers) {
  const struct {
    const char* Text;
    std::vector<std::string> Markers;
    int PlainPercents;
    bool CFormat;
  } cases[] = {
      {"100%% of %d in %s", {"%d", "%s"}, 0, true},
      {"%5.2f %-10ld %'lld %*d %.*s %zu %%",
       {"%5.2f", "%-10ld", "%'lld", "%*d", "%.*s", "%zu"},
       0,
       true},
      {"%2$s before %1$d", {"%2$s", "%1$d"}, 0, true},
      {"%1$s and %d", {"%1$s", "%d"}, 0, false},  // numbered and not: gettext refuses the mix
      {"%1 of %2, %10", {"%1", "%2", "%10"}, 0, false},
      {"Saved %1.", {"%1"}, 0, false},
      {"100% sure, %d", {"%d"}, 1, false},  // "% s" is no marker here
      {"%", {}, 1, false},
      {"%%%", {}, 1, false},
      {"%0 %y", {}, 2, false},
      {"", {}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const TFormatMarkers markers = ParseFormatMarkers(c.Text);
    std::vector<std::string> texts;
    for (const TFormatMarker& marker : markers.Markers) texts.push_back(marker.Text);
    EXPECT_EQ(texts, c.Markers);
    EXPECT_EQ(markers.PlainPercents, c.PlainPercents);
    EXPECT_EQ(IsCFormat(c.Text), c.CFormat);
  }
}

TEST(TranslationChecksTest, ComparesMarkersInOrderOrByNumber) {
  using TList = std::vector<std::string>;
  const struct {
    const char* Base;
    const char* Translation;
    TList Differences;
  } cases[] = {
      {"%s: %d files", "%s: %d файлов", {}},
      {"%s", "%d", {"format marker \"%s\" changed to \"%d\""}},
      {"%s", "%1", {"format marker \"%s\" lost", "format marker \"%1\" added"}},
      {"%d%%", "100% ", {"format marker \"%d\" lost"}},
      {"%5.2f", "%.2f", {"format marker \"%5.2f\" changed to \"%.2f\""}},
      {"%s of %d",
       "%d из %s",
       {"format marker \"%s\" changed to \"%d\"", "format marker \"%d\" changed to \"%s\""}},
      {"%1 of %2", "%2 из %1", {}},
      {"%1 of %2", "%1 из %1", {"format marker \"%2\" lost"}},
      {"%1", "%1 %3", {"format marker \"%3\" added"}},
      {"%1$s of %2$d", "%2$d из %1$s", {}},
      {"%1$s", "%1$d", {"format marker \"%1$s\" changed to \"%1$d\""}},
      {"100%", "100 %", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Base) + " -> " + c.Translation);
    EXPECT_EQ(CompareFormatMarkers(c.Base, c.Translation), c.Differences);
  }
}

TEST(TranslationChecksTest, LineBreaksAtTheEndsMustStayAsTheyWere) {
  EXPECT_TRUE(CompareTranslation("a\r\n", "b\r\n").empty());
  // An empty translation has no ends to compare; its line breaks are counted still.
  EXPECT_EQ(CompareTranslation("\na", ""),
            (std::vector<std::string>{"line breaks: 1 in the base, 0 in the translation"}));
  EXPECT_EQ(CompareTranslation("a\nb", "\nab"),
            (std::vector<std::string>{"a line break at the start: in the translation, not in "
                                      "the base"}));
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
