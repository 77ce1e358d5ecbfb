/*
 * Checks the parts a translation must carry over unchanged: format markers, tags, URLs, e-mail
 * addresses and numbers. Markers are compared only when the base's marker kind calls for that
 * kind. The other parts are collected from both texts and compared as multisets by CompareParts,
 * so their order may change. URLs and addresses are searched with tags blanked, and numbers
 * outside markers and the parts ProseOf blanks.
 */
#include "tools/lngtool/VerbatimChecks.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <map>

#include "tools/lngtool/FormatMarkers.h"
#include "tools/lngtool/TextParts.h"

namespace vessa::lngtool {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Compares two lists of parts as multisets: each one lost and each one added.
void CompareParts(const char* what, const std::vector<std::string>& base,
                  const std::vector<std::string>& translation, std::vector<std::string>& found) {
  // Each part's balance is its count in the base minus its count in the translation. A part is
  // reported once, however large the difference, with lost parts first and each group in the map's
  // sorted order. For example, base "5", "5" against translation "7" gives "number "5" lost", then
  // "number "7" added".
  std::map<std::string, int> balance;
  for (const std::string& part : base) ++balance[part];
  for (const std::string& part : translation) --balance[part];
  for (const auto& [part, count] : balance) {
    if (count > 0) found.push_back(std::string(what) + " " + Quoted(part) + " lost");
  }
  for (const auto& [part, count] : balance) {
    if (count < 0) found.push_back(std::string(what) + " " + Quoted(part) + " added");
  }
}

std::vector<std::string> Texts(const std::vector<TTextPart>& parts) {
  std::vector<std::string> texts;
  for (const TTextPart& part : parts) texts.push_back(part.Text);
  return texts;
}

std::vector<std::string> TagTexts(std::string_view text) {
  std::vector<std::string> texts;
  for (const TTextPart& tag : FindTags(text)) texts.push_back("<" + tag.Text + ">");
  return texts;
}

// The numbers of `text`: runs of decimal digits of any script, as ASCII digits, outside the
// markers of `kind` and the parts ProseOf blanks.
std::vector<std::string> Numbers(std::string_view text, TMarkerKind kind) {
  std::vector<TTextPart> markers;
  for (const TFormatMarker& marker : MarkersOfKind(text, kind)) {
    markers.push_back({marker.Offset, marker.Text.size(), marker.Text});
  }
  // Markers are blanked first so that the digits of "%1" are no number. Blanking keeps the length,
  // so the marker offsets still fit.
  const std::string prose = ProseOf(Blanked(text, markers));
  std::vector<std::string> numbers;
  std::string run;
  const auto length = static_cast<std::int32_t>(prose.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 c;
    // An ill-formed byte sequence gives a negative c and ends a run like any non-digit. Digits of
    // any script become ASCII, so "١٢" reads as "12", and "1,000" gives two numbers, "1" and
    // "000".
    U8_NEXT(prose.data(), at, length, c);
    if (c >= 0 && u_charType(c) == U_DECIMAL_DIGIT_NUMBER) {
      run += static_cast<char>('0' + u_charDigitValue(c));
    } else if (!run.empty()) {
      numbers.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) numbers.push_back(std::move(run));
  return numbers;
}

}  // namespace

void CheckPrintf(const TCheckedTexts& texts, std::vector<std::string>& found) {
  if (MarkerKindOf(texts.Base) != TMarkerKind::Printf) return;
  const std::vector<std::string> differences = CompareFormatMarkers(texts.Base, texts.Translation);
  found.insert(found.end(), differences.begin(), differences.end());
  // The stray-percent sentence is added only when IsCFormat holds for the base, on top of the
  // marker comparison.
  if (IsCFormat(texts.Base) && ParseFormatMarkers(texts.Translation).PlainPercents > 0) {
    found.push_back("a \"%\" that starts no marker; a printf text writes a percent sign as \"%%\"");
  }
}

void CheckQtMarkers(const TCheckedTexts& texts, std::vector<std::string>& found) {
  if (MarkerKindOf(texts.Base) != TMarkerKind::Qt) return;
  const std::vector<std::string> differences = CompareQtMarkers(texts.Base, texts.Translation);
  found.insert(found.end(), differences.begin(), differences.end());
}

void CheckTags(const TCheckedTexts& texts, std::vector<std::string>& found) {
  const std::vector<std::string> base = TagTexts(texts.Base);
  // Only a base that has tags is compared, so tags added to a plain base are not reported.
  if (base.empty()) return;
  CompareParts("tag", base, TagTexts(texts.Translation), found);
}

void CheckUrls(const TCheckedTexts& texts, std::vector<std::string>& found) {
  // A URL in a tag (href) is the tags' check's.
  CompareParts("URL", Texts(FindUrls(Blanked(texts.Base, FindTags(texts.Base)))),
               Texts(FindUrls(Blanked(texts.Translation, FindTags(texts.Translation)))), found);
}

void CheckEmails(const TCheckedTexts& texts, std::vector<std::string>& found) {
  CompareParts("e-mail address", Texts(FindEmails(Blanked(texts.Base, FindTags(texts.Base)))),
               Texts(FindEmails(Blanked(texts.Translation, FindTags(texts.Translation)))), found);
}

void CheckNumbers(const TCheckedTexts& texts, std::vector<std::string>& found) {
  // The base's marker kind is used for both texts, so markers of that kind in the translation are
  // blanked as well.
  const TMarkerKind kind = MarkerKindOf(texts.Base);
  CompareParts("number", Numbers(texts.Base, kind), Numbers(texts.Translation, kind), found);
}

}  // namespace vessa::lngtool
