/*
 * Tests the lngtool translation checks, both through their helper functions and through
 * CheckTranslation as a whole. Table-driven tests feed short texts to several helpers: the
 * counters for accelerator marks and line breaks, the printf and numbered-marker parser, the
 * marker comparer, the marker-kind classifier, and the tag, URL, address and character-reference
 * finders. Each result is compared with an expected value under a SCOPED_TRACE that names the
 * input. Found turns the findings of CheckTranslation into "check: message" strings, so whole
 * reports can be compared as lists. The last test walks the TranslationChecks registry to keep the
 * names unique and TCheckSelection consistent with them.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/FormatMarkers.h"
#include "tools/lngtool/TextLayoutChecks.h"
#include "tools/lngtool/TextParts.h"
#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {
namespace {

using TList = std::vector<std::string>;

// What the checks find, each as "check: message".
TList Found(std::string_view base, std::string_view translation) {
  TList found;
  // Findings keep the order in which CheckTranslation returns them, and EXPECT_EQ on vectors
  // compares order, so the expected lists below fix that order too.
  for (const TCheckFinding& finding : CheckTranslation(base, translation)) {
    found.push_back(std::string(finding.Check) + ": " + finding.Message);
  }
  return found;
}

TEST(TranslationChecksTest, CountsMarksLiteralPairsAndLineBreaks) {
  // "&&" is a literal pair and no mark, so "Fish && &Chips" counts one mark, and "&&&x" reads as a
  // pair followed by one mark. A "\r\n" counts as one break and a lone "\n" or "\r" as one each,
  // giving 3 for "a\r\nb\nc\rd". The expected counts skip "&quot;", "&amp;", "&#39;", "&#x27;" and
  // "&nbsp;", but count "&#;", "&1;" and "&a b;" as marks.
  const struct {
    const char* Text;
    int Accelerators, Breaks;
  } cases[] = {
      {"", 0, 0},
      {"&Open", 1, 0},
      {"Fish && &Chips", 1, 0},
      {"&&&x", 1, 0},
      {"a\r\nb\nc\rd", 0, 3},
      {"\r\n\r\n", 0, 2},
      // Character references of rich text are no marks; a '&' that only looks like one is.
      {"&quot;Hi&quot; &amp; &#39;x&#x27; &nbsp;&Go", 1, 0},
      {"&#;&1;", 2, 0},
      {"&a b;", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(CountAccelerators(c.Text), c.Accelerators);
    EXPECT_EQ(CountLineBreaks(c.Text), c.Breaks);
  }
}

TEST(TranslationChecksTest, ReadsPrintfAndNumberedMarkers) {
  // PlainPercents counts the '%' signs that start no marker and are not half of a "%%". For
  // example, "%%%" reads as one pair and one lone '%', giving 1, and neither "%0" nor "%y" is a
  // marker, giving 2. In these cases IsCFormat is true only where there is at least one printf
  // marker, no Qt-style "%N" marker, no mix of numbered and unnumbered markers, and no plain
  // percent.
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
  // Unnumbered printf markers are paired by position, so swapping %s and %d gives two changes.
  // Numbered markers, "%1" or "%1$s", are matched by number and may move freely. A marker of
  // another kind ("%s" against "%1") is reported as one lost and one added rather than as a
  // change. Lone '%' signs are ignored on both sides, so "100%" against "100 %" finds nothing.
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
  EXPECT_TRUE(Found("a\r\n", "b\r\n").empty());
  // An empty translation is one left empty on purpose: nothing in it is compared.
  EXPECT_TRUE(Found("\na.", "").empty());
  // Moving the break from the middle to the start keeps the count at one, so only the start rule
  // reports. Dropping the final break reports both the count and the end rule, in that order.
  EXPECT_EQ(Found("a\nb", "\nab"),
            TList{"newlines: a line break at the start: in the translation, not in the base"});
  EXPECT_EQ(Found("a\n", "b"),
            (TList{"newlines: 1 in the base, 0 in the translation",
                   "newlines: a line break at the end: in the base, not in the translation"}));
}

TEST(TranslationChecksTest, SpacesAtTheEndsMustStayAsTheyWere) {
  EXPECT_TRUE(Found(" a ", " b ").empty());
  EXPECT_TRUE(Found("  ", "  ").empty());
  EXPECT_EQ(Found("  ", " ").size(), 1u);  // spaces alone: reported once
  EXPECT_EQ(Found("\ta", "a"), TList{"start-whitespace: \"\\t\" in the base, \"\" in the "
                                     "translation"});
  EXPECT_EQ(Found("\u00A0a", " a"),
            TList{"start-whitespace: \"\\u00A0\" in the base, \" \" in the translation"});
  // A tab inside the text is the tabs check's; one at an end is the white-space checks'.
  EXPECT_EQ(Found("a\tb\t", "a b\t"), TList{"tabs: 1 in the base, 0 in the translation"});
}

// Format markers are read the way the base text writes them.
TEST(TranslationChecksTest, MarkersAreComparedAsTheBaseTextsKindHasThem) {
  const struct {
    const char* Base;
    TMarkerKind Kind;
  } kinds[] = {
      {"%d files", TMarkerKind::Printf}, {"%1 files", TMarkerKind::Qt},
      {"%1s ago", TMarkerKind::Printf},  {"%L1 MB", TMarkerKind::Qt},
      {"%n file(s)", TMarkerKind::Qt},   {"%2$s of %1$d", TMarkerKind::Printf},
      {"100% sure", TMarkerKind::None},  {"%1 of %2s", TMarkerKind::Qt},
  };
  // The cases include borderline texts: "%1s" classifies as printf while "%1 of %2s" is Qt, and
  // "%L1" and "%n" are Qt markers.
  for (const auto& k : kinds) EXPECT_EQ(MarkerKindOf(k.Base), k.Kind) << k.Base;
  // Each finding carries the check chosen by the base's kind: qt-markers for a Qt base and printf
  // for a printf base. A base with no markers gives no marker findings, whatever the translation
  // adds. In the %L1 case, "added" is reported before "lost".
  const struct {
    const char* Base;
    const char* Translation;
    TList Found;
  } cases[] = {
      {"%1 of %2", "%2 of %1", {}},
      {"%1 and %1",
       "%1",
       {"qt-markers: format marker \"%1\": 2 times in the base, 1 time in the translation"}},
      {"%L1 MB",
       "%1 МБ",
       {"qt-markers: format marker \"%1\" added", "qt-markers: format marker \"%L1\" lost"}},
      {"%1 of %2", "%2xxx из %1", {}},  // "%2x" would be printf's, not Qt's
      {"%d%%",
       "%d%",
       {"printf: a \"%\" that starts no marker; a printf text writes a percent sign as \"%%\""}},
      {"50% of %1", "50 % из %1", {}},  // a Qt text: its '%' signs are plain
      {"Done", "Готово %d", {}},        // no markers in the base: nothing to compare
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Base) + " -> " + c.Translation);
    EXPECT_EQ(Found(c.Base, c.Translation), c.Found);
  }
}

TEST(TranslationChecksTest, FindsTagsUrlsAddressesAndCharacterReferences) {
  const auto texts = [](const std::vector<TTextPart>& parts) {
    TList list;
    for (const TTextPart& part : parts) list.push_back(part.Text);
    return list;
  };
  // FindTags lower-cases tag and attribute names, keeps the href value and empties other attribute
  // values, keeps the slash of closing and self-closing tags, and takes nothing from "< b" or
  // "<1>".
  EXPECT_EQ(texts(FindTags("<B>x</b> a < b <br/> <a href=\"u\" TITLE='t'>y</a> <1>")),
            (TList{"b", "/b", "br/", "a href=\"u\" title=''", "/a"}));
  // A URL stops before a trailing '.', ',' or ';', and "ftp:/", with a single slash, is not taken.
  EXPECT_EQ(texts(FindUrls("See https://a.org/x?y=1. Or www.b.org, mailto:c@d.org; ftp:/no")),
            (TList{"https://a.org/x?y=1", "www.b.org", "mailto:c@d.org"}));
  // Only an address with a name part and a dotted domain is taken; one inside a mailto: URL is
  // not.
  EXPECT_EQ(texts(FindEmails("Mail a.b@c.org. Not @x.org, a@b, mailto:q@r.org")),
            TList{"a.b@c.org"});
  // EntityLength measures a character reference starting at the given position, from '&' to ';'
  // inclusive; 0 means none starts there.
  EXPECT_EQ(EntityLength("&amp;", 0), 5u);
  EXPECT_EQ(EntityLength("&#x1F600;", 0), 9u);
  EXPECT_EQ(EntityLength("& amp;", 0), 0u);
  EXPECT_EQ(ProseOf("<b>1</b> &amp; http://a.org/2"), "   1" + std::string(25, ' '));
}

TEST(TranslationChecksTest, EveryCheckHasADistinctName) {
  std::set<std::string> names;
  for (const TTranslationCheck& check : TranslationChecks()) {
    EXPECT_TRUE(names.insert(check.Name).second) << check.Name;
    // A selection built from one name leaves that check out and runs all the others, so it runs
    // "accelerators" for every check except accelerators itself.
    EXPECT_TRUE(TCheckSelection({check.Name}).Runs("accelerators") ==
                (std::string(check.Name) != "accelerators"));
  }
  // A name no check has makes the selection's constructor throw ELngTool.
  EXPECT_THROW(TCheckSelection({"spelling"}), ELngTool);
}

}  // namespace
}  // namespace vessa::lngtool
