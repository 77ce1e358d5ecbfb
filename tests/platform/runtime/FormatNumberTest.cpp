/*
 * Checks the number-to-text functions FormatFloat, FloatToStrF, CurrToStrF and FormatCurr against
 * tables of inputs and expected text. Every test starts from the default settings through the
 * fixture and changes only the members it needs, such as the currency string, the separators or
 * the currency placement codes. The tables pin down the rounding (half away from zero), the
 * pattern sections and scientific notation. They also cover the four-decimal rounding of amounts
 * and how the separators follow the global settings.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/FormatNumber.h"
#include "tests/platform/runtime/FormatSettingsFixture.h"

namespace vessa {
namespace {

// Not-a-number and the infinities are expected as "NAN", "INF" and "-INF" whatever the pattern, as
// the last rows of the first two tables show.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using FormatNumberTest = FormatSettingsFixture;

// The default settings hold an empty currency string, so the currency tests set this one to get
// visible output.
const std::string kDollar = "$";

// 1.005 has no exact double and is stored just below 1.005, yet "1.01" is expected, so the
// rounding must not simply cut the binary value. "-0.001" with a zero section, and "-0.01" at one
// decimal, round to zero and take the zero form without a sign.
TEST_F(FormatNumberTest, FormatFloatPatterns) {
  const struct {
    const char* Format;
    double Value;
    const char* Expected;
  } cases[] = {
      {"0", 0, "0"},
      {"0", 2.5, "3"},  // half away from zero
      {"0", -2.5, "-3"},
      {"0.00", 1.005, "1.01"},
      {"0.00", 0.125, "0.13"},
      {"0.00", 123456789.125, "123456789.13"},
      {"000", 7, "007"},
      {"#", 0, ""},
      {"#", 1234, "1234"},
      {"#.##", 0.5, ".5"},
      {"0.##", 1, "1"},
      {"0.0#", 1.5, "1.5"},
      {"0.0#", 1.567, "1.57"},
      {".00", 12.5, "12.50"},
      {"00-00", 1234, "12-34"},
      {"0.0.0", 1.25, "1.25"},  // only the first point counts
      // Thousand separators, wherever the comma stands.
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999.5, "1,000"},
      {"#,##0", -1234567, "-1,234,567"},
      {"0,", 1234, "1,234"},
      {"#,##0", 123, "123"},
      // Sections: positive; negative without its sign; zero, also for values that round to it.
      {"0.00;(0.00)", -1.5, "(1.50)"},
      {"0.00;(0.00)", 1.5, "1.50"},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00;(0.00);'zero'", -0.001, "zero"},
      {"0.0;(0.0)", -0.01, "0.0"},
      {"0.00;;'zero'", -1, "-1.00"},
      {"0.000", -0.0, "0.000"},
      {"0 'x;y'", 5, "5 x;y"},
      {"\"$\"#,##0.00", -1234.5, "-$1,234.50"},
      // Scientific notation.
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.00E-00", 1234.5, "1.23E03"},
      {"0.00e-0", 0.00012, "1.20e-4"},
      {"0.00E+00", -0.00012, "-1.20E-04"},
      {"##0.0E+0", 12345, "123.5E+2"},
      {"0.0E+0", 0, "0.0E+0"},
      // An empty first section is the general format.
      {"", 1234.5, "1234.5"},
      {"", 1e20, "1E20"},
      {";0", 2, "2"},
      {"0.00", kNaN, "NAN"},
      {"0", kInfinity, "INF"},
      {"0", -kInfinity, "-INF"},
  };
  // The format and value go into the failure message, so a failing row can be told from the
  // others.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Expected)
        << "format " << c.Format << " value " << c.Value;
  }
}

// For General, Precision counts significant digits ("1234.57" at 6, "1.23E3" at 3), and Digits is
// the least number of exponent digits ("1.5E-07" at 2). For Fixed and Number, Digits counts
// decimals, and a value past the precision, like 1e20, falls back to the general form "1E20".
TEST_F(FormatNumberTest, FloatToStrFFormats) {
  FormatSettings.CurrencyString = kDollar;
  const struct {
    double Value;
    TFloatFormat Format;
    int Precision, Digits;
    const char* Expected;
  } cases[] = {
      {1234.5678, TFloatFormat::General, 15, 0, "1234.5678"},
      {1234.5678, TFloatFormat::General, 6, 0, "1234.57"},
      {1234.5678, TFloatFormat::General, 3, 0, "1.23E3"},
      {0.00001, TFloatFormat::General, 15, 0, "0.00001"},
      {0.000001, TFloatFormat::General, 15, 0, "1E-6"},
      {1.5e-7, TFloatFormat::General, 15, 2, "1.5E-07"},
      {0, TFloatFormat::General, 15, 0, "0"},
      {-2.5, TFloatFormat::General, 15, 0, "-2.5"},
      {0.1 + 0.2, TFloatFormat::General, 15, 0, "0.3"},
      {0.1, TFloatFormat::General, 17, 0, "0.10000000000000001"},
      {1234.5678, TFloatFormat::Exponent, 4, 2, "1.235E+03"},
      {-0.00123, TFloatFormat::Exponent, 3, 0, "-1.23E-3"},
      {0, TFloatFormat::Exponent, 3, 2, "0.00E+00"},
      {1234.5678, TFloatFormat::Fixed, 15, 2, "1234.57"},
      {-0.004, TFloatFormat::Fixed, 15, 2, "0.00"},
      {0.5, TFloatFormat::Fixed, 15, 0, "1"},
      {1e20, TFloatFormat::Fixed, 15, 2, "1E20"},
      {1234567.891, TFloatFormat::Number, 15, 2, "1,234,567.89"},
      {-1234.5, TFloatFormat::Number, 15, 0, "-1,235"},
      {999.999, TFloatFormat::Number, 15, 2, "1,000.00"},
      {1234.5, TFloatFormat::Currency, 15, 2, "$1,234.50"},
      {kNaN, TFloatFormat::Fixed, 15, 2, "NAN"},
  };
  // The enum is cast to int because the stream has no output for it.
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits), c.Expected)
        << "value " << c.Value << " format " << static_cast<int>(c.Format);
  }
}

TEST_F(FormatNumberTest, EveryNegativeCurrencyForm) {
  FormatSettings.CurrencyString = kDollar;
  const char* const expected[16] = {
      "($1,234.50)", "-$1,234.50",  "$-1,234.50",   "$1,234.50-",   "(1,234.50$)", "-1,234.50$",
      "1,234.50-$",  "1,234.50$-",  "-1,234.50 $",  "-$ 1,234.50",  "1,234.50 $-", "$ 1,234.50-",
      "$ -1,234.50", "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)",
  };
  for (int code = 0; code < 16; ++code) {
    FormatSettings.NegCurrFormat = static_cast<std::uint8_t>(code);
    // NegCurrFormat picks where the sign, the symbol and a space go. The expected array is indexed
    // by that same code, 0 to 15.
    EXPECT_EQ(CurrToStrF(-1234.5, TFloatFormat::Currency, 2), expected[code]) << "code " << code;
  }
  // A code that no form has, as a damaged language file may hold, takes the first form.
  FormatSettings.NegCurrFormat = 99;
  // With no digits given, zero decimals here, -1 in form 0 is "($1)".
  EXPECT_EQ(CurrToStrF(-1, TFloatFormat::Currency, 0), "($1)");
}

// Codes 0 to 3 place the symbol before or after the amount, with or without a space. The fifth row
// checks that an unknown code falls back to form 0.
TEST_F(FormatNumberTest, EveryPositiveCurrencyForm) {
  FormatSettings.CurrencyString = kDollar;
  const char* const expected[] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $",
                                  "$1,234.50"};
  for (int code = 0; code < 5; ++code) {
    // Row 4 sets 200, a value no form has, and expects the same text as code 0.
    FormatSettings.CurrencyFormat = static_cast<std::uint8_t>(code == 4 ? 200 : code);
    EXPECT_EQ(CurrToStrF(1234.5, TFloatFormat::Currency, 2), expected[code]) << "code " << code;
  }
}

TEST_F(FormatNumberTest, AmountsHaveFourDecimalPlaces) {
  FormatSettings.CurrencyString = kDollar;
  // CurrToStrF without a digits argument takes this count, which gives "$1,234.500" below.
  FormatSettings.CurrencyDecimals = 3;
  EXPECT_EQ(CurrToStrF(1234.5, TFloatFormat::Currency), "$1,234.500");
  EXPECT_EQ(CurrToStrF(0.1 + 0.2, TFloatFormat::General, 0), "0.3");
  EXPECT_EQ(CurrToStrF(1.23456, TFloatFormat::Fixed, 6), "1.234600");
  EXPECT_EQ(CurrToStrF(-0.00004, TFloatFormat::Currency, 2), "$0.00");
  // 1.00005 keeps its fifth place only as far as the four-decimal rounding, which rounds it half
  // away to 1.0001.
  EXPECT_EQ(CurrToStrF(1.00005, TFloatFormat::Fixed, 4), "1.0001");
  // -1234.565 rounds to 1234.565 at four decimals, then half away to .57 at two. The second
  // section wraps it without a sign.
  EXPECT_EQ(FormatCurr("#,##0.00;(#,##0.00)", -1234.565), "(1,234.57)");
  // The optional "##" places beyond four decimals stay empty, because the amount holds no more
  // digits.
  EXPECT_EQ(FormatCurr("0.0000##", 1.23456789), "1.2346");
}

// The pattern's ',' and '.' stand for the settings' separators, not for those characters
// themselves. This holds in patterns, in the Number format and in the mantissa of scientific
// output.
TEST_F(FormatNumberTest, SeparatorsComeFromTheSettings) {
  FormatSettings.ThousandSeparator = '.';
  FormatSettings.DecimalSeparator = ',';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1.234.567,89");
  EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::Number, 15, 1), "1.234,5");
  EXPECT_EQ(FloatToStrF(1.5e-7, TFloatFormat::General, 15, 0), "1,5E-7");
  EXPECT_EQ(FormatFloat("0.00E+00", 1234.5), "1,23E+03");
}

}  // namespace
}  // namespace vessa
