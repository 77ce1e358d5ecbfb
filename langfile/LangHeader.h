#pragma once

// The header of a language file: signature, version, the locale block whose values become
// FormatSettings, and the extra fields that are carried unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vessa {

// Capacities of the header's text fields in bytes. A file never holds a longer text.
namespace LangCapacity {
inline constexpr std::size_t Magic = 2;
inline constexpr std::size_t Version = 4;
inline constexpr std::size_t CurrencyString = 10;
inline constexpr std::size_t ShortDateFormat = 12;
inline constexpr std::size_t LongDateFormat = 30;
inline constexpr std::size_t TimeAmPm = 6;     // TimeAMString and TimePMString
inline constexpr std::size_t TimeFormat = 20;  // ShortTimeFormat and LongTimeFormat
inline constexpr std::size_t ShortName = 6;    // each short month and day name
inline constexpr std::size_t LongName = 20;    // each long month and day name
inline constexpr std::size_t ExtraName = 10;
}  // namespace LangCapacity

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

// The header's fields after Magic and Version, in file order, each with its name and form.
// Reading and writing both walk this one list, so the two cannot drift apart. `header` may be
// const for the writer; the visitor offers Text, Texts, Byte, Char, Word and Int32s.
template <class Header, class Visitor>
void VisitHeaderFields(Header& header, Visitor& visitor) {
  visitor.Text("CurrencyString", header.CurrencyString, LangCapacity::CurrencyString);
  visitor.Byte("CurrencyFormat", header.CurrencyFormat);
  visitor.Byte("NegCurrFormat", header.NegCurrFormat);
  visitor.Char("ThousandSeparator", header.ThousandSeparator);
  visitor.Char("DecimalSeparator", header.DecimalSeparator);
  visitor.Byte("CurrencyDecimals", header.CurrencyDecimals);
  visitor.Char("DateSeparator", header.DateSeparator);
  visitor.Text("ShortDateFormat", header.ShortDateFormat, LangCapacity::ShortDateFormat);
  visitor.Text("LongDateFormat", header.LongDateFormat, LangCapacity::LongDateFormat);
  visitor.Char("TimeSeparator", header.TimeSeparator);
  visitor.Text("TimeAMString", header.TimeAMString, LangCapacity::TimeAmPm);
  visitor.Text("TimePMString", header.TimePMString, LangCapacity::TimeAmPm);
  visitor.Text("ShortTimeFormat", header.ShortTimeFormat, LangCapacity::TimeFormat);
  visitor.Text("LongTimeFormat", header.LongTimeFormat, LangCapacity::TimeFormat);
  visitor.Texts("ShortMonthNames", header.ShortMonthNames, LangCapacity::ShortName);
  visitor.Texts("LongMonthNames", header.LongMonthNames, LangCapacity::LongName);
  visitor.Texts("ShortDayNames", header.ShortDayNames, LangCapacity::ShortName);
  visitor.Texts("LongDayNames", header.LongDayNames, LangCapacity::LongName);
  visitor.Texts("ExtraNames", header.ExtraNames, LangCapacity::ExtraName);
  visitor.Int32s("ExtraValues", header.ExtraValues);
  visitor.Word("ExtraWord", header.ExtraWord);
  visitor.Byte("ExtraByte", header.ExtraByte);
  visitor.Byte("HeaderEndByte", header.HeaderEndByte);
}

}  // namespace vessa
