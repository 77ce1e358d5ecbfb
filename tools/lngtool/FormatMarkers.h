#pragma once

// The format markers of a text, which the program fills with values at run time and which a
// translation must keep: printf-style markers ("%s", "%5.2f", "%ld", "%2$s"; "%%" is a literal
// percent sign) and numbered markers as Qt writes them ("%1", "%2", filled by number, in any
// order). A '%' that starts neither ("100% sure") is plain text.
//
// Which kind a text uses is read from the base text: a text with a Qt marker ("%1" where no
// printf marker stands, "%L1", "%n") is a Qt text, and its translation is read the Qt way, so
// that "%2xxx" is "%2" before "xxx" and no printf "%2x".

#include <string>
#include <string_view>
#include <vector>

namespace vessa::lngtool {

struct TFormatMarker {
  enum TKind { Printf, Numbered };
  TKind Kind = Printf;
  // The argument number: of "%2" or "%2$s"; 0 for a printf marker that takes the next one.
  int Number = 0;
  std::string Text;        // as written, such as "%5.2f"
  std::size_t Offset = 0;  // of its '%' in the text
};

struct TFormatMarkers {
  std::vector<TFormatMarker> Markers;  // in text order
  int PlainPercents = 0;               // '%' signs that start no marker and no "%%"
};

TFormatMarkers ParseFormatMarkers(std::string_view text);

// The markers a program fills in `text`, by the kind its base text uses.
enum class TMarkerKind { None, Printf, Qt };
TMarkerKind MarkerKindOf(std::string_view base);
// Qt's markers: "%1" to "%99", "%L1" to "%L99" (a number in the user's locale) and "%n" (the
// count of a plural text), in text order.
std::vector<TFormatMarker> ParseQtMarkers(std::string_view text);
// The markers of `text` read as the kind `kind` of its base text has them.
std::vector<TFormatMarker> MarkersOfKind(std::string_view text, TMarkerKind kind);

// Whether gettext's c-format check reads `text` as this tool does: it has printf markers,
// every '%' belongs to one of them or to "%%", and either all of them or none give an argument
// number. Only then may a PO file flag the text "c-format".
bool IsCFormat(std::string_view text);

// Each marker of `base` that `translation` changed or lost, and each it added, as sentences;
// empty when they agree. Printf markers without a number must keep their order; numbered ones
// may move, each number kept.
std::vector<std::string> CompareFormatMarkers(std::string_view base, std::string_view translation);
// Each Qt marker of `base` that `translation` has fewer times, and each it has more times, as
// sentences: a marker may move, and a marker the base repeats ("%1 and %1") must be repeated.
std::vector<std::string> CompareQtMarkers(std::string_view base, std::string_view translation);

}  // namespace vessa::lngtool
