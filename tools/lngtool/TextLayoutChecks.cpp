/*
 * Compares how a base text and its translation are laid out: accelerator marks, line breaks, tabs
 * inside the text, and the runs of white space at each end. Each Check function reads a
 * TCheckedTexts and appends one sentence to `found` for each difference, and adds nothing when the
 * two agree. White space is matched by the UTF-8 sequences of kSpaces, scanned forward from the
 * start or backward from the end, so each multi-byte no-break space counts as one space.
 * Accelerator counting steps over character references by way of EntityLength.
 */
#include "tools/lngtool/TextLayoutChecks.h"

#include <algorithm>
#include <array>

#include "tools/lngtool/TextParts.h"

namespace vessa::lngtool {

namespace {

// Space, tab, no-break space (U+00A0) and narrow no-break space (U+202F), as UTF-8.
constexpr std::array<std::string_view, 4> kSpaces{" ", "\t", "\xC2\xA0", "\xE2\x80\xAF"};

// Returns the byte length of the space at `at`, or 0. At the end of the text the suffix is empty,
// so the callers' loops stop there. No entry of kSpaces is a prefix of another, so the table's
// order does not change the match.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
  for (const std::string_view space : kSpaces) {
    if (text.substr(at).starts_with(space)) return space.size();
  }
  return 0;
}

std::size_t SpaceBefore(std::string_view text, std::size_t end) {
  for (const std::string_view space : kSpaces) {
    if (text.substr(0, end).ends_with(space)) return space.size();
  }
  return 0;
}

std::string_view LeadingSpaces(std::string_view text) {
  std::size_t end = 0;
  while (const std::size_t length = SpaceAt(text, end)) end += length;
  return text.substr(0, end);
}

std::string_view TrailingSpaces(std::string_view text) {
  std::size_t start = text.size();
  while (const std::size_t length = SpaceBefore(text, start)) start -= length;
  return text.substr(start);
}

// A run of white space in quotes, tabs as \t and no-break spaces by their code point.
std::string QuoteSpaces(std::string_view run) {
  std::string text = "\"";
  // `run` must hold spaces alone, as the runs from LeadingSpaces and TrailingSpaces do, because
  // each step moves by the length SpaceAt returns.
  for (std::size_t at = 0; at < run.size();) {
    const std::size_t length = SpaceAt(run, at);
    const std::string_view space = run.substr(at, length);
    text += space == "\t" ? "\\t" : space == " " ? " " : space.size() == 2 ? "\\u00A0" : "\\u202F";
    at += length;
  }
  return text + "\"";
}

void CompareSpaces(std::vector<std::string>& found, std::string_view base,
                   std::string_view translation) {
  if (base == translation) return;
  found.push_back(QuoteSpaces(base) + " in the base, " + QuoteSpaces(translation) +
                  " in the translation");
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

void CompareEdgeBreak(std::vector<std::string>& found, const char* where, bool base,
                      bool translation) {
  if (base == translation) return;
  found.push_back(
      std::string("a line break at the ") + where + ": " +
      (base ? "in the base, not in the translation" : "in the translation, not in the base"));
}

void CompareCounts(std::vector<std::string>& found, int base, int translation) {
  if (base == translation) return;
  found.push_back(std::to_string(base) + " in the base, " + std::to_string(translation) +
                  " in the translation");
}

bool IsAllSpaces(std::string_view text) { return LeadingSpaces(text).size() == text.size(); }

// The text between the white space of its ends.
std::string_view Inner(std::string_view text) {
  text.remove_prefix(LeadingSpaces(text).size());
  text.remove_suffix(TrailingSpaces(text).size());
  return text;
}

}  // namespace

// For example, "&Save && &amp; &x" counts 2: the pair is skipped as one literal ampersand, "&amp;"
// is stepped over whole, and the marks of "&Save" and "&x" each count. A lone '&' at the very end
// also counts.
int CountAccelerators(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;
    } else if (const std::size_t entity = EntityLength(text, i)) {
      i += entity - 1;
    } else {
      ++count;
    }
  }
  return count;
}

// A CR followed by LF counts once because the LF is skipped, so "a\r\n\rb\n" counts 3.
int CountLineBreaks(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++count;
    } else if (text[i] == '\n') {
      ++count;
    }
  }
  return count;
}

void CheckAccelerators(const TCheckedTexts& texts, std::vector<std::string>& found) {
  const int base = CountAccelerators(texts.Base);
  const int translation = CountAccelerators(texts.Translation);
  if (base == translation) return;
  found.push_back(std::to_string(base) + " \"&\" in the base, " + std::to_string(translation) +
                  " in the translation");
}

void CheckNewlines(const TCheckedTexts& texts, std::vector<std::string>& found) {
  CompareCounts(found, CountLineBreaks(texts.Base), CountLineBreaks(texts.Translation));
  // An empty side has no first or last character, so only the counts are compared then.
  // CheckTranslation never passes an empty translation, but the base may be empty.
  if (texts.Base.empty() || texts.Translation.empty()) return;
  CompareEdgeBreak(found, "start", IsLineBreak(texts.Base.front()),
                   IsLineBreak(texts.Translation.front()));
  CompareEdgeBreak(found, "end", IsLineBreak(texts.Base.back()),
                   IsLineBreak(texts.Translation.back()));
}

void CheckTabs(const TCheckedTexts& texts, std::vector<std::string>& found) {
  const auto tabs = [](std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\t'));
  };
  // Inner strips the white space at both ends first, so a tab at either end is reported only by
  // the white-space checks.
  const int base = tabs(Inner(texts.Base));
  const int translation = tabs(Inner(texts.Translation));
  if (base == translation) return;
  found.push_back(std::to_string(base) + " in the base, " + std::to_string(translation) +
                  " in the translation");
}

void CheckStartWhitespace(const TCheckedTexts& texts, std::vector<std::string>& found) {
  // The runs are compared byte for byte, so a plain space where the base has a no-break space is
  // reported.
  CompareSpaces(found, LeadingSpaces(texts.Base), LeadingSpaces(texts.Translation));
}

void CheckEndWhitespace(const TCheckedTexts& texts, std::vector<std::string>& found) {
  // A text of white space alone has the same run at both ends; it is reported once.
  if (IsAllSpaces(texts.Base) && IsAllSpaces(texts.Translation)) return;
  CompareSpaces(found, TrailingSpaces(texts.Base), TrailingSpaces(texts.Translation));
}

}  // namespace vessa::lngtool
