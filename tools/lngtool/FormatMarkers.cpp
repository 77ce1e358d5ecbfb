/*
 * Scans texts for '%' markers with small cursor readers that move a shared position only when they
 * succeed. Two parsers are built on these readers: ParseFormatMarkers tries a printf reading first
 * and a numbered one second, and ParseQtMarkers reads only Qt's forms. MarkerKindOf picks between
 * the two from the base text, and MarkersOfKind applies that choice to any text. The comparers
 * then split markers into those checked by position and those checked by number or by count, and
 * word each difference as a sentence.
 */
#include "tools/lngtool/FormatMarkers.h"

#include <algorithm>
#include <map>

namespace vessa::lngtool {

namespace {

// The space flag is not here, so "% d" reads as no marker and its '%' counts as plain.
constexpr std::string_view kFlags = "-+#0'";
// The letter that must end a printf marker. Without one the same '%' may still be read as a
// numbered marker: "%5k" gives "%5".
constexpr std::string_view kConversions = "diouxXeEfFgGaAcsp";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at `at`; gives their value, or -1 when there are none.
int ReadNumber(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  int value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    // Clamped at 1,000,000 so a long run of digits cannot overflow int; every digit is still
    // consumed.
    value = std::min(value * 10 + (text[at] - '0'), 1'000'000);
  }
  return value;
}

// Reads "N$" at `at`; gives N, or 0 (and leaves `at`) when there is none.
int ReadArgumentNumber(std::string_view text, std::size_t& at) {
  std::size_t end = at;
  const int number = ReadNumber(text, end);
  // Zero, no digits, or digits not followed by '$' give no argument number, and `at` stays put. So
  // in "%2d" the 2 is read again as the width.
  if (number <= 0 || end >= text.size() || text[end] != '$') return 0;
  at = end + 1;
  return number;
}

// A width or precision: digits, or '*' with an optional argument number.
void ReadAmount(std::string_view text, std::size_t& at) {
  if (at < text.size() && text[at] == '*') {
    ++at;
    // "*" takes the width from an argument, and "*3$" names which one; the number is read only to
    // move past it.
    ReadArgumentNumber(text, at);
  } else {
    ReadNumber(text, at);
  }
}

void ReadLength(std::string_view text, std::size_t& at) {
  // Two-letter lengths come before their one-letter prefixes, so "%lld" consumes "ll" and reaches
  // the 'd'.
  for (const std::string_view length : {"hh", "ll", "h", "l", "L", "q", "j", "z", "t"}) {
    if (text.substr(at, length.size()) == length) {
      at += length.size();
      return;
    }
  }
}

// The printf marker that starts at the '%' at `start`; gives its end, or 0 when there is none.
std::size_t PrintfEnd(std::string_view text, std::size_t start, int& number) {
  // The parts come in order: argument number, flags, width, '.' precision, length, conversion.
  // Every part but the conversion is optional, so both "%s" and "%-*.*ls" pass.
  std::size_t at = start + 1;
  number = ReadArgumentNumber(text, at);
  while (at < text.size() && kFlags.find(text[at]) != std::string_view::npos) ++at;
  ReadAmount(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    ReadAmount(text, at);
  }
  ReadLength(text, at);
  // Worked: "%5.2f" reads width 5, then precision 2, then 'f', and ends at start + 5.
  if (at >= text.size() || kConversions.find(text[at]) == std::string_view::npos) return 0;
  return at + 1;
}

// The numbered marker ("%1" to "%99") that starts at the '%' at `start`; gives its end, or 0.
std::size_t NumberedEnd(std::string_view text, std::size_t start, int& number) {
  std::size_t at = start + 1;
  // A '0' right after '%' starts no numbered marker, so "%05" is plain text. Every digit is read
  // before the 1 to 99 check, so "%123" is no marker rather than "%12" followed by "3".
  if (at >= text.size() || text[at] == '0') return 0;
  number = ReadNumber(text, at);
  return number > 0 && number <= 99 ? at : 0;
}

std::string Quoted(const std::string& marker) { return "\"" + marker + "\""; }

void CompareSequences(const std::vector<std::string>& base,
                      const std::vector<std::string>& translation,
                      std::vector<std::string>& differences) {
  // Unnumbered markers are matched by position: base "%s %d" against translation "%d %s" gives two
  // "changed to" sentences. Surplus markers on either side are reported as lost or added.
  const std::size_t common = std::min(base.size(), translation.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (base[i] == translation[i]) continue;
    differences.push_back("format marker " + Quoted(base[i]) + " changed to " +
                          Quoted(translation[i]));
  }
  for (std::size_t i = common; i < base.size(); ++i) {
    differences.push_back("format marker " + Quoted(base[i]) + " lost");
  }
  for (std::size_t i = common; i < translation.size(); ++i) {
    differences.push_back("format marker " + Quoted(translation[i]) + " added");
  }
}

// Numbered markers by kind and number; a number used twice counts once, as its first marker.
using TByNumber = std::map<std::pair<int, int>, std::string>;

void CompareByNumber(const TByNumber& base, const TByNumber& translation,
                     std::vector<std::string>& differences) {
  // A number kept with different text, such as "%1$s" becoming "%1$d", is reported as changed.
  for (const auto& [key, text] : base) {
    const auto found = translation.find(key);
    if (found == translation.end()) {
      differences.push_back("format marker " + Quoted(text) + " lost");
    } else if (found->second != text) {
      differences.push_back("format marker " + Quoted(text) + " changed to " +
                            Quoted(found->second));
    }
  }
  // This pass names only the keys the base lacks; keys present on both sides were handled above.
  for (const auto& [key, text] : translation) {
    if (!base.contains(key)) differences.push_back("format marker " + Quoted(text) + " added");
  }
}

void Split(const TFormatMarkers& markers, std::vector<std::string>& inOrder, TByNumber& byNumber) {
  for (const TFormatMarker& marker : markers.Markers) {
    if (marker.Number == 0) {
      inOrder.push_back(marker.Text);
    } else {
      // The kind is part of the key, so a printf "%1$s" and a Qt-style "%1" do not collide even
      // though both have number 1.
      byNumber.emplace(std::pair(static_cast<int>(marker.Kind), marker.Number), marker.Text);
    }
  }
}

// The Qt marker at the '%' at `start`: its end, or 0.
std::size_t QtMarkerEnd(std::string_view text, std::size_t start, int& number) {
  std::size_t at = start + 1;
  // "%n" is the count of a plural text, takes no argument number and reports 0.
  if (at < text.size() && text[at] == 'n') {
    number = 0;
    return at + 1;
  }
  // After an optional 'L', at most two digits are read. So "%L123" is "%L12" followed by "3", and
  // "%0" or "%L0" is no marker.
  if (at < text.size() && text[at] == 'L') ++at;
  if (at >= text.size() || !IsDigit(text[at]) || text[at] == '0') return 0;
  number = text[at++] - '0';
  if (at < text.size() && IsDigit(text[at])) number = number * 10 + (text[at++] - '0');
  return at;
}

// Whether `text` has a Qt marker that no printf marker explains.
bool HasQtMarker(std::string_view text) {
  // A Numbered marker from ParseFormatMarkers is a "%1" where no printf reading fits, and that
  // alone makes the text Qt.
  const TFormatMarkers markers = ParseFormatMarkers(text);
  if (std::any_of(markers.Markers.begin(), markers.Markers.end(),
                  [](const TFormatMarker& m) { return m.Kind == TFormatMarker::Numbered; })) {
    return true;
  }
  // The raw text is scanned again because ParseFormatMarkers reads neither "%L1" nor "%n" as a
  // marker.
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    // "%%" is skipped whole so that its second '%' does not start a marker.
    if (at + 1 < text.size() && text[at + 1] == '%') {
      at += 2;
      continue;
    }
    int number = 0;
    const std::size_t end = QtMarkerEnd(text, at, number);
    // Only the "%L" and "%n" forms count here; a bare "%1" has already been settled by the check
    // above.
    if (end != 0 && (text[at + 1] == 'L' || text[at + 1] == 'n')) return true;
    ++at;
  }
  return false;
}

// Worked: 1 gives "1 time", and 2 gives "2 times".
std::string Counted(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " time" : " times");
}

}  // namespace

TMarkerKind MarkerKindOf(std::string_view base) {
  // Qt wins when both kinds appear: a base of "%s: %1" is a Qt text, and its translation is then
  // read only by ParseQtMarkers.
  if (HasQtMarker(base)) return TMarkerKind::Qt;
  return ParseFormatMarkers(base).Markers.empty() ? TMarkerKind::None : TMarkerKind::Printf;
}

std::vector<TFormatMarker> ParseQtMarkers(std::string_view text) {
  std::vector<TFormatMarker> markers;
  // No printf reading is tried and each marker has kind Numbered ("%n" with number 0). So "%2xxx"
  // gives "%2" rather than a hex conversion.
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    int number = 0;
    const std::size_t end = QtMarkerEnd(text, at, number);
    if (end == 0) {
      ++at;
      continue;
    }
    markers.push_back(
        {TFormatMarker::Numbered, number, std::string(text.substr(at, end - at)), at});
    at = end;
  }
  return markers;
}

std::vector<TFormatMarker> MarkersOfKind(std::string_view text, TMarkerKind kind) {
  switch (kind) {
    case TMarkerKind::Printf:
      return ParseFormatMarkers(text).Markers;
    case TMarkerKind::Qt:
      return ParseQtMarkers(text);
    // A base without markers gives none to compare, so nothing in the translation is checked.
    case TMarkerKind::None:
      break;
  }
  return {};
}

std::vector<std::string> CompareQtMarkers(std::string_view base, std::string_view translation) {
  // Counts are kept by marker text, not by number, so "%1" and "%L1" are separate markers. The
  // map's order makes the sentences come out sorted by marker text rather than in text order.
  std::map<std::string, std::pair<std::size_t, std::size_t>> counts;  // base, translation
  for (const TFormatMarker& marker : ParseQtMarkers(base)) ++counts[marker.Text].first;
  for (const TFormatMarker& marker : ParseQtMarkers(translation)) ++counts[marker.Text].second;
  std::vector<std::string> differences;
  for (const auto& [text, count] : counts) {
    if (count.first == count.second) continue;
    if (count.second == 0) {
      differences.push_back("format marker " + Quoted(text) + " lost");
    } else if (count.first == 0) {
      differences.push_back("format marker " + Quoted(text) + " added");
    } else {
      // Worked: base "%1 and %1" with translation "%1" gives: format marker "%1": 2 times in the
      // base, 1 time in the translation.
      differences.push_back("format marker " + Quoted(text) + ": " + Counted(count.first) +
                            " in the base, " + Counted(count.second) + " in the translation");
    }
  }
  return differences;
}

TFormatMarkers ParseFormatMarkers(std::string_view text) {
  TFormatMarkers result;
  // Each step moves past "%%", past a whole marker, or one character past a lone '%', so the scan
  // always advances.
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    if (at + 1 < text.size() && text[at + 1] == '%') {
      at += 2;
      continue;
    }
    int number = 0;
    // Printf is tried first, so "%2x" is a hex conversion of width 2, not "%2" followed by "x".
    // Only when no printf reading fits, as in "%1 file", is "%1" a numbered marker.
    if (const std::size_t end = PrintfEnd(text, at, number); end != 0) {
      result.Markers.push_back(
          {TFormatMarker::Printf, number, std::string(text.substr(at, end - at)), at});
      at = end;
    } else if (const std::size_t end = NumberedEnd(text, at, number); end != 0) {
      result.Markers.push_back(
          {TFormatMarker::Numbered, number, std::string(text.substr(at, end - at)), at});
      at = end;
    } else {
      // A '%' of neither kind, as in "100% sure", is counted so that IsCFormat can refuse the
      // text.
      ++result.PlainPercents;
      ++at;
    }
  }
  return result;
}

bool IsCFormat(std::string_view text) {
  const TFormatMarkers markers = ParseFormatMarkers(text);
  // A text with no markers, or with any lone '%', is not c-format.
  if (markers.Markers.empty() || markers.PlainPercents != 0) return false;
  // The first marker fixes the style. "%1$s %s" mixes styles and fails, and so does any text
  // holding a Numbered marker such as "%1".
  const bool numbered = markers.Markers.front().Number != 0;
  return std::all_of(markers.Markers.begin(), markers.Markers.end(), [&](const TFormatMarker& m) {
    return m.Kind == TFormatMarker::Printf && (m.Number != 0) == numbered;
  });
}

std::vector<std::string> CompareFormatMarkers(std::string_view base, std::string_view translation) {
  std::vector<std::string> baseInOrder, translationInOrder;
  TByNumber baseByNumber, translationByNumber;
  // Each side splits into unnumbered markers, compared in order, and numbered ones, compared by
  // kind and number. The positional sentences come first in the result.
  Split(ParseFormatMarkers(base), baseInOrder, baseByNumber);
  Split(ParseFormatMarkers(translation), translationInOrder, translationByNumber);
  std::vector<std::string> differences;
  CompareSequences(baseInOrder, translationInOrder, differences);
  CompareByNumber(baseByNumber, translationByNumber, differences);
  return differences;
}

}  // namespace vessa::lngtool
