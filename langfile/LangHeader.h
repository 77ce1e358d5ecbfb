#pragma once

// The header of a language file: signature, version, the locale block whose values become
// FormatSettings, and the extra fields that are carried unchanged. The field lists below are
// the one description of the header's layout; langfile/LangFormat.h holds the rest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "langfile/LangFormat.h"
#include "platform/runtime/Text.h"

namespace vessa {

// Whether `text` fits a header text field of `capacity` characters.
inline bool FitsHeaderText(std::string_view text, std::size_t capacity) {
  return text.size() <= LangFormat::ByteStringLimit && CharacterCount(text) <= capacity;
}

// The longest prefix of `text` that fits a header text field of `capacity` characters.
inline std::string_view CutHeaderText(std::string_view text, std::size_t capacity) {
  return CutToCharacters(text, capacity, LangFormat::ByteStringLimit);
}

struct TvLangHeader {
  std::string Magic;    // "LF" in every language file
  std::string Version;  // "1.50" (2-byte offsets) or "2.00"; any four bytes are read
  std::string CurrencyString;
  std::uint8_t CurrencyFormat = 0;
  std::uint8_t NegCurrFormat = 0;
  char ThousandSeparator = 0;
  char DecimalSeparator = 0;
  std::uint8_t CurrencyDecimals = 0;
  char DateSeparator = 0;
  std::string ShortDateFormat;
  std::string LongDateFormat;
  char TimeSeparator = 0;
  std::string TimeAMString;
  std::string TimePMString;
  std::string ShortTimeFormat;
  std::string LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames;  // January first
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;  // Sunday first
  std::array<std::string, 7> LongDayNames;
  std::array<std::string, 7> ExtraNames;      // carried unchanged, never applied
  std::array<std::int32_t, 7> ExtraValues{};  // carried unchanged, never applied
  std::uint16_t ExtraWord = 0;
  std::uint8_t ExtraByte = 0;
  std::uint8_t HeaderEndByte = 0;
};

// The locale block: the header fields that become FormatSettings, in file order, each with
// its name and form. Each field reaches the visitor with its value in every object given,
// so one list serves a header alone (`visitor.Text(name, header.Field, capacity)`) and a
// header paired with FormatSettings, which has the same members under the same names
// (`visitor.Text(name, to.Field, from.Field, capacity)`). The visitor offers Text, Texts,
// Byte and Char.
template <class Visitor, class... Locales>
void VisitLocaleFields(Visitor& visitor, Locales&... locales) {
  visitor.Text("CurrencyString", locales.CurrencyString..., LangCapacity::CurrencyString);
  visitor.Byte("CurrencyFormat", locales.CurrencyFormat...);
  visitor.Byte("NegCurrFormat", locales.NegCurrFormat...);
  visitor.Char("ThousandSeparator", locales.ThousandSeparator...);
  visitor.Char("DecimalSeparator", locales.DecimalSeparator...);
  visitor.Byte("CurrencyDecimals", locales.CurrencyDecimals...);
  visitor.Char("DateSeparator", locales.DateSeparator...);
  visitor.Text("ShortDateFormat", locales.ShortDateFormat..., LangCapacity::ShortDateFormat);
  visitor.Text("LongDateFormat", locales.LongDateFormat..., LangCapacity::LongDateFormat);
  visitor.Char("TimeSeparator", locales.TimeSeparator...);
  visitor.Text("TimeAMString", locales.TimeAMString..., LangCapacity::TimeAmPm);
  visitor.Text("TimePMString", locales.TimePMString..., LangCapacity::TimeAmPm);
  visitor.Text("ShortTimeFormat", locales.ShortTimeFormat..., LangCapacity::TimeFormat);
  visitor.Text("LongTimeFormat", locales.LongTimeFormat..., LangCapacity::TimeFormat);
  visitor.Texts("ShortMonthNames", locales.ShortMonthNames..., LangCapacity::ShortName);
  visitor.Texts("LongMonthNames", locales.LongMonthNames..., LangCapacity::LongName);
  visitor.Texts("ShortDayNames", locales.ShortDayNames..., LangCapacity::ShortName);
  visitor.Texts("LongDayNames", locales.LongDayNames..., LangCapacity::LongName);
}

// The header's fields after Magic and Version, in file order, each with its name and form:
// the locale block, then the fields carried unchanged. Reading and writing both walk this one
// list, so the two cannot drift apart. `header` may be const for the writer; the visitor
// offers Text, Texts, Byte, Char, Word and Int32s.
template <class Header, class Visitor>
void VisitHeaderFields(Header& header, Visitor& visitor) {
  VisitLocaleFields(visitor, header);
  visitor.Texts("ExtraNames", header.ExtraNames, LangCapacity::ExtraName);
  visitor.Int32s("ExtraValues", header.ExtraValues);
  visitor.Word("ExtraWord", header.ExtraWord);
  visitor.Byte("ExtraByte", header.ExtraByte);
  visitor.Byte("HeaderEndByte", header.HeaderEndByte);
}

// The visitor that copies the locale block from one object to another through
// VisitLocaleFields(copy, to, from): a header into FormatSettings, or FormatSettings into a
// header. With FitCapacity, a text longer than its field's capacity keeps its first
// characters (CutHeaderText), so that the header can be written.
struct TLocaleCopy {
  bool FitCapacity = false;

  void Text(std::string_view, std::string& to, const std::string& from,
            std::size_t capacity) const {
    to = FitCapacity ? std::string(CutHeaderText(from, capacity)) : from;
  }
  template <std::size_t N>
  void Texts(std::string_view field, std::array<std::string, N>& to,
             const std::array<std::string, N>& from, std::size_t capacity) const {
    for (std::size_t i = 0; i < N; ++i) Text(field, to[i], from[i], capacity);
  }
  void Byte(std::string_view, std::uint8_t& to, std::uint8_t from) const { to = from; }
  void Char(std::string_view, char& to, char from) const { to = from; }
};

}  // namespace vessa
