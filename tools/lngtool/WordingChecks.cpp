/*
 * Compares a translation with its base for three wording faults: unbalanced brackets, a word
 * written twice in a row, and a different kind of closing punctuation. Each check works on prose
 * with the markup taken out, walks it as ICU code points through CodePoints, and appends one
 * readable message per difference to `found`. DoubledWords builds on Words, and Ending, EndOf and
 * IsClosing work together to classify how a text ends.
 */
#include "tools/lngtool/WordingChecks.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/runtime/Concat.h"
#include "tools/lngtool/TextParts.h"

namespace vessa::lngtool {

namespace {

// One code point of a text and where it stands.
struct TCodePoint {
  UChar32 Value;
  std::size_t Offset;
  std::size_t Length;
};

// U8_NEXT moves `at` past one code point and gives a negative value for ill-formed bytes. Offset
// and Length let callers cut the original bytes back out of the text.
std::vector<TCodePoint> CodePoints(std::string_view text) {
  std::vector<TCodePoint> points;
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < length;) {
    const std::int32_t start = at;
    UChar32 c;
    U8_NEXT(text.data(), at, length, c);
    points.push_back({c, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)});
  }
  return points;
}

// The ASCII bracket a bracket of any width stands for, or 0.
char BracketOf(UChar32 c) {
  // The full-width block mirrors ASCII 0x21..0x7E. For example, U+FF08 "（" minus 0xFEE0 is 0x28,
  // "(".
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII forms
  switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
      return static_cast<char>(c);
    default:
      return 0;
  }
}

bool IsWordPart(UChar32 c) {
  // A negative value from ill-formed UTF-8 is never part of a word, so u_charType is given only
  // real code points.
  if (c < 0) return false;
  const auto type = u_charType(c);
  return u_isalnum(c) || type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK;
}

bool IsSpace(UChar32 c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x202F; }

// A word of a text: its text as written and folded for comparison.
struct TWord {
  std::string Text;
  std::u32string Folded;
  bool HasLetter = false;
  bool FollowsSpace = false;  // only white space stands between it and the word before
};

std::vector<TWord> Words(std::string_view text) {
  std::vector<TWord> words;
  bool inWord = false;
  // This becomes true after each word and stays true only while spaces follow. In "the, the" the
  // comma clears it, so the second "the" is not counted as doubled.
  bool spaceOnly = false;
  for (const TCodePoint& point : CodePoints(text)) {
    if (IsWordPart(point.Value)) {
      if (!inWord) words.push_back({"", U"", false, spaceOnly});
      TWord& word = words.back();
      word.Text += text.substr(point.Offset, point.Length);
      // Folding each code point makes "The the" compare equal while Text keeps the spelling for
      // the message.
      word.Folded += static_cast<char32_t>(u_foldCase(point.Value, U_FOLD_CASE_DEFAULT));
      word.HasLetter = word.HasLetter || u_isalpha(point.Value);
      inWord = true;
      spaceOnly = true;
    } else {
      inWord = false;
      spaceOnly = spaceOnly && IsSpace(point.Value);
    }
  }
  return words;
}

// The words written twice in a row, as "word word".
std::vector<std::pair<std::u32string, std::string>> DoubledWords(std::string_view text) {
  const std::vector<TWord> words = Words(ProseOf(text));
  std::vector<std::pair<std::u32string, std::string>> doubled;
  for (std::size_t i = 1; i < words.size(); ++i) {
    // HasLetter keeps repeated numbers such as "1 1" from counting as doubled words.
    if (words[i].FollowsSpace && words[i].HasLetter && words[i].Folded == words[i - 1].Folded) {
      doubled.emplace_back(words[i].Folded, words[i - 1].Text + " " + words[i].Text);
    }
  }
  return doubled;
}

enum class TEnd { None, FullStop, Colon, Question, Exclamation, Ellipsis, Semicolon };

bool IsClosing(UChar32 c) {
  const auto type = u_charType(c);
  return IsSpace(c) || c == '\r' || c == '\n' || c == '"' || c == '\'' ||
         type == U_FINAL_PUNCTUATION || type == U_END_PUNCTUATION ||
         c == 0xAB /* « closes in some languages */ || c == 0x300D || c == 0x300F;
}

std::optional<TEnd> EndOf(UChar32 c) {
  switch (c) {
    case '.':
    case 0x3002:  // 。
    case 0xFF0E:  // ．
    case 0x0964:  // Devanagari danda
    case 0x06D4:  // Arabic full stop
    case 0x1362:  // Ethiopic full stop
    case 0x104B:  // Myanmar section mark
      return TEnd::FullStop;
    case ':':
    case 0xFF1A:
      return TEnd::Colon;
    case '?':
    case 0xFF1F:
    case 0x061F:  // Arabic question mark
    case 0x037E:  // Greek question mark
      return TEnd::Question;
    case '!':
    case 0xFF01:
      return TEnd::Exclamation;
    case 0x2026:  // …
    case 0x22EF:  // ⋯
      return TEnd::Ellipsis;
    case ';':  // also the question mark of Greek as most keyboards type it
      return TEnd::Semicolon;
    default:
      return std::nullopt;
  }
}

// How `text` ends, with the punctuation as written. A URL at the end is no full stop.
std::pair<TEnd, std::string> Ending(std::string_view text) {
  const std::string prose = WithoutMarkup(text);
  std::vector<TCodePoint> points = CodePoints(prose);
  // Trailing spaces, quotes and closing brackets are dropped so that "Done." and "“Done.”" end
  // alike. Negative values are left in place and end the strip.
  while (!points.empty() && points.back().Value >= 0 && IsClosing(points.back().Value)) {
    points.pop_back();
  }
  if (points.empty()) return {TEnd::None, ""};
  const std::optional<TEnd> last = EndOf(points.back().Value);
  if (!last) return {TEnd::None, ""};
  std::size_t first = points.size() - 1;
  while (first > 0 && EndOf(points[first - 1].Value) == last) --first;
  const std::size_t from = points[first].Offset;
  const std::string written =
      prose.substr(from, points.back().Offset + points.back().Length - from);
  // Two or more full stops count as an ellipsis, so "..." matches "…".
  const bool dots = *last == TEnd::FullStop && points.size() - first >= 2;
  return {dots ? TEnd::Ellipsis : *last, written};
}

bool SameEnd(TEnd base, TEnd translation) {
  // The Greek ";" is accepted only as the translation of a question mark, not the other way round.
  return base == translation || (base == TEnd::Question && translation == TEnd::Semicolon);
}

std::string Described(const std::pair<TEnd, std::string>& end) {
  return end.first == TEnd::None ? "none" : "\"" + end.second + "\"";
}

}  // namespace

void CheckBrackets(const TCheckedTexts& texts, std::vector<std::string>& found) {
  // Indexed by the ASCII bracket. The base counts up and the translation counts down, so zero
  // means the counts match.
  std::array<int, 128> balance{};
  for (const TCodePoint& point : CodePoints(ProseOf(texts.Base))) {
    if (const char bracket = BracketOf(point.Value)) ++balance[static_cast<std::size_t>(bracket)];
  }
  // The copy holds the base counts, so base minus balance is the translation's count. For base
  // "(a)" and translation "(a", ")" is reported as 1 in the base and 0 in the translation.
  std::array<int, 128> base = balance;
  for (const TCodePoint& point : CodePoints(ProseOf(texts.Translation))) {
    if (const char bracket = BracketOf(point.Value)) --balance[static_cast<std::size_t>(bracket)];
  }
  for (const char bracket : std::string_view("()[]{}")) {
    const auto index = static_cast<std::size_t>(bracket);
    if (balance[index] == 0) continue;
    found.push_back(Concat({"\"", std::string_view(&bracket, 1),
                            "\": ", std::to_string(base[index]), " in the base, ",
                            std::to_string(base[index] - balance[index]), " in the translation"}));
  }
}

void CheckDoubleWords(const TCheckedTexts& texts, std::vector<std::string>& found) {
  const auto inBase = DoubledWords(texts.Base);
  for (const auto& doubled : DoubledWords(texts.Translation)) {
    // A pair that the base also doubles is compared in folded form and is not reported; the
    // translation may hold it any number of times.
    const bool alsoInBase = std::any_of(inBase.begin(), inBase.end(), [&](const auto& pair) {
      return pair.first == doubled.first;
    });
    if (!alsoInBase) found.push_back("\"" + doubled.second + "\": a word written twice");
  }
}

void CheckEndPunctuation(const TCheckedTexts& texts, std::vector<std::string>& found) {
  const auto base = Ending(texts.Base);
  const auto translation = Ending(texts.Translation);
  if (SameEnd(base.first, translation.first)) return;
  found.push_back(Described(base) + " at the end of the base, " + Described(translation) +
                  " at the end of the translation");
}

}  // namespace vessa::lngtool
