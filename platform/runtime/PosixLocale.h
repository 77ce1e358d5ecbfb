#pragma once

// How the items of a POSIX locale become formatting settings: the monetary codes, the
// one-byte separators, and strftime patterns turned into the framework's date and time
// patterns. FormatSettings.cpp reads the items; these functions only translate them.

#include <cstdint>
#include <string>
#include <string_view>

namespace vessa {

// A numeric monetary item that the locale leaves unspecified (CHAR_MAX in localeconv).
constexpr int kUnspecified = -1;

// CurrencyFormat from p_cs_precedes and p_sep_by_space: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $";
// 0 when the placement is unspecified.
std::uint8_t CurrencyFormatCode(int csPrecedes, int sepBySpace);

// NegCurrFormat, the framework's code 0 to 15 for negative amounts, from n_cs_precedes,
// n_sep_by_space and n_sign_posn. The codes know one place for a space in each order of sign,
// symbol and digits, so any space that n_sep_by_space asks for goes there. 0 when any item is
// unspecified.
std::uint8_t NegCurrFormatCode(int csPrecedes, int sepBySpace, int signPosn);

// A one-byte separator from a locale item: the item when it is one byte; a plain space when
// it is one Unicode space character (U+00A0, U+202F, ...), which the one-byte setting cannot
// hold; otherwise `fallback`.
char SeparatorChar(std::string_view item, char fallback);

// The separator of a strftime date pattern: the text between its first two conversions,
// made one byte by SeparatorChar; '/' when there is none.
char DateSeparatorOf(std::string_view datePattern);

// A strftime date pattern (D_FMT) as a framework pattern: %d dd, %e d, %m mm, %b mmm,
// %B mmmm, %y yy, %Y yyyy, %a ddd, %A dddd; text equal to `separator` becomes '/', other
// text that the framework would read as pattern letters is quoted.
std::string ShortDateFormatOf(std::string_view datePattern, char separator);

// A long date pattern with the names of the day and month, in the order in which the
// strftime date pattern puts day, month and year ("dddd, mmmm d, yyyy" for month first,
// "dddd, d mmmm yyyy" for day first, "dddd, yyyy mmmm d" for year first); "mmmm d, yyyy"
// when the pattern lacks one of them.
std::string LongDateFormatOf(std::string_view datePattern);

// What a strftime time pattern says about the hour. The defaults are those of a locale that
// says nothing: no leading zero, a 12-hour clock.
struct TClockStyle {
  bool ZeroPadded = false;
  bool TwelveHour = true;
};

// The hour of a time pattern (T_FMT); `amPmPattern` (T_FMT_AMPM) is what %r stands for.
TClockStyle ClockStyleOf(std::string_view timePattern, std::string_view amPmPattern);

// The separator after the hour of a time pattern, made one byte by SeparatorChar; ':' when
// there is none.
char TimeSeparatorOf(std::string_view timePattern, std::string_view amPmPattern);

// A time pattern from its three pieces: "h" or "hh"; ":mm" or, with seconds, ":mm:ss"; and
// " AMPM" for a 12-hour clock.
std::string TimeFormatOf(TClockStyle style, bool withSeconds);

}  // namespace vessa
