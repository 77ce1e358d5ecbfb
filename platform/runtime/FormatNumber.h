#pragma once

// Numbers and amounts of money as text, after the formatting settings
// (platform/runtime/FormatSettings.h) as they are at the call: DecimalSeparator and
// ThousandSeparator for every number, CurrencyString, CurrencyFormat, NegCurrFormat and
// CurrencyDecimals for amounts.
//
// A double is taken at 15 significant digits (17 when a caller asks for more), the digits it
// holds reliably, and then rounded half away from zero, so 2.5 gives 3 and 1.005 gives 1.01
// to two places. An amount of money is first rounded to four decimal places, the resolution
// of the framework's currency values. Not-a-number gives "NAN" and the infinities "INF" and
// "-INF".

#include <string>
#include <string_view>

namespace vessa {

enum class TFloatFormat {
  General,   // the shortest of fixed and scientific notation, trailing zeros dropped
  Exponent,  // scientific: "-d.ddd…E+ddd"
  Fixed,     // "-ddd.ddd…"
  Number,    // "-d,ddd,ddd.ddd…", with thousand separators
  Currency,  // an amount with the currency symbol and the negative form of the settings
};

// Formats `value` after a numeric pattern of up to three sections separated by ';': for
// positive values (and all values when alone), for negative values (written without the
// minus sign, which the pattern supplies), and for values that round to zero. An empty
// negative or zero section means the first. Within a section: '0' a digit, always shown; '#'
// a digit, shown when significant; the first '.' the decimal separator; ',' anywhere asks for
// thousand separators; "E+0", "E-0" (any case, up to four zeros) scientific notation with an
// exponent of at least that many digits, E+ always signed, E- signed only when negative;
// '...' and "..." and every other character copied as they stand. An empty first section
// formats as FloatToStrF(value, General, 15, 0).
std::string FormatFloat(std::string_view format, double value);

// Formats `value` with `precision` significant digits (1 to 17); `digits` is the minimum
// number of exponent digits (0 to 4) for General and Exponent and the number of decimals
// (0 to 18) for Fixed, Number and Currency. A value with more integer digits than the
// precision is written in scientific notation by the fixed formats.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Formats an amount of money like FloatToStrF with the precision of an amount.
std::string CurrToStrF(double value, TFloatFormat format, int digits);
// Formats an amount with the settings' own number of decimals (CurrencyDecimals).
std::string CurrToStrF(double value, TFloatFormat format);

// Formats an amount of money after a numeric pattern, as FormatFloat does.
std::string FormatCurr(std::string_view format, double value);

}  // namespace vessa
