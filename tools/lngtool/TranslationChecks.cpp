#include "tools/lngtool/TranslationChecks.h"

#include "tools/lngtool/FormatMarkers.h"

namespace vessa::lngtool {

namespace {

constexpr std::string_view kSpaces = " \t";

// Marks written as `mark` alone; a doubled mark is a literal character and no mark.
int CountSingleMarks(std::string_view text, char mark) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != mark) continue;
    if (i + 1 < text.size() && text[i + 1] == mark) {
      ++i;
    } else {
      ++count;
    }
  }
  return count;
}

std::string_view LeadingSpaces(std::string_view text) {
  return text.substr(0, std::min(text.find_first_not_of(kSpaces), text.size()));
}

std::string_view TrailingSpaces(std::string_view text) {
  const auto last = text.find_last_not_of(kSpaces);
  return last == std::string_view::npos ? text : text.substr(last + 1);
}

void CompareCounts(std::vector<std::string>& differences, const char* what, int base,
                   int translation) {
  if (base == translation) return;
  differences.push_back(std::string(what) + ": " + std::to_string(base) + " in the base, " +
                        std::to_string(translation) + " in the translation");
}

// A run of spaces and tabs in quotes, tabs as \t.
std::string QuoteSpaces(std::string_view run) {
  std::string text = "\"";
  for (const char c : run) text += c == '\t' ? "\\t" : " ";
  return text + "\"";
}

void CompareSpaces(std::vector<std::string>& differences, const char* where, std::string_view base,
                   std::string_view translation) {
  if (base == translation) return;
  differences.push_back(std::string(where) + " spaces changed: " + QuoteSpaces(base) +
                        " in the base, " + QuoteSpaces(translation) + " in the translation");
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

void CompareEdgeBreaks(std::vector<std::string>& differences, const char* where, bool base,
                       bool translation) {
  if (base == translation) return;
  differences.push_back(
      std::string("a line break at the ") + where + ": " +
      (base ? "in the base, not in the translation" : "in the translation, not in the base"));
}

}  // namespace

int CountAccelerators(std::string_view text) { return CountSingleMarks(text, '&'); }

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

std::vector<std::string> CompareTranslation(std::string_view base, std::string_view translation) {
  std::vector<std::string> differences;
  CompareCounts(differences, "accelerators (&)", CountAccelerators(base),
                CountAccelerators(translation));
  const std::vector<std::string> markers = CompareFormatMarkers(base, translation);
  differences.insert(differences.end(), markers.begin(), markers.end());
  CompareCounts(differences, "line breaks", CountLineBreaks(base), CountLineBreaks(translation));
  if (!base.empty() && !translation.empty()) {
    CompareEdgeBreaks(differences, "start", IsLineBreak(base.front()),
                      IsLineBreak(translation.front()));
    CompareEdgeBreaks(differences, "end", IsLineBreak(base.back()),
                      IsLineBreak(translation.back()));
  }
  // A text of spaces alone has the same run at both ends; it is reported once.
  CompareSpaces(differences, "leading", LeadingSpaces(base), LeadingSpaces(translation));
  if (base.find_first_not_of(kSpaces) != std::string_view::npos ||
      translation.find_first_not_of(kSpaces) != std::string_view::npos) {
    CompareSpaces(differences, "trailing", TrailingSpaces(base), TrailingSpaces(translation));
  }
  return differences;
}

}  // namespace vessa::lngtool
