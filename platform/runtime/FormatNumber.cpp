#include "platform/runtime/FormatNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/runtime/Concat.h"
#include "platform/runtime/FormatSettings.h"

namespace vessa {

namespace {

// The digits a double holds reliably, and the most it can hold at all.
constexpr int kFloatDigits = 15;
constexpr int kMaxDigits = 17;
// The decimal places of the framework's currency values.
constexpr int kCurrencyPlaces = 4;
// A number of decimal places that no double reaches.
constexpr int kAllPlaces = 1000;

// A non-negative decimal number: 0.Digits times ten to the power Exponent, and a sign.
struct TDecimal {
  std::string Digits;  // significant digits without leading or trailing zeros; empty for zero
  int Exponent = 0;
  bool Negative = false;

  bool IsZero() const { return Digits.empty(); }
};

void DropTrailingZeros(TDecimal& d) {
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  if (d.IsZero()) d = TDecimal{};
}

// The digits of a finite value, correctly rounded to `significant` digits.
TDecimal ToDecimal(double value, int significant) {
  TDecimal d;
  if (value == 0) return d;
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", significant - 1, std::fabs(value));
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.Digits += *p;
  }
  d.Exponent = std::atoi(p + 1) + 1;
  d.Negative = value < 0;
  DropTrailingZeros(d);
  return d;
}

// Rounds half away from zero to at most `precision` significant digits and `places` digits
// after the decimal point.
TDecimal Rounded(TDecimal d, int precision, int places) {
  const int keep = std::min(precision, d.Exponent + places);
  if (keep >= static_cast<int>(d.Digits.size())) return d;
  if (keep < 0) return TDecimal{};
  const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9'; --i) {
      d.Digits[static_cast<std::size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++d.Digits[static_cast<std::size_t>(i)];
    } else {
      d.Digits.insert(0, 1, '1');
      ++d.Exponent;
    }
  }
  DropTrailingZeros(d);
  return d;
}

// The digits before the decimal point, without leading zeros; empty below 1.
std::string IntegerDigits(const TDecimal& d) {
  if (d.Exponent <= 0) return {};
  std::string digits = d.Digits.substr(0, static_cast<std::size_t>(d.Exponent));
  digits.resize(static_cast<std::size_t>(d.Exponent), '0');
  return digits;
}

// The first `count` digits after the decimal point.
std::string FractionDigits(const TDecimal& d, int count) {
  std::string digits;
  for (int k = 0; k < count; ++k) {
    const int index = d.Exponent + k;
    const bool inside = index >= 0 && index < static_cast<int>(d.Digits.size());
    digits += inside ? d.Digits[static_cast<std::size_t>(index)] : '0';
  }
  return digits;
}

std::string PaddedNumber(int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

std::string Grouped(const std::string& integerDigits) {
  std::string text;
  for (std::size_t i = 0; i < integerDigits.size(); ++i) {
    if (i > 0 && (integerDigits.size() - i) % 3 == 0) text += FormatSettings.ThousandSeparator;
    text += integerDigits[i];
  }
  return text;
}

std::optional<std::string> SpecialValueText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  return std::nullopt;
}

std::string Sign(const TDecimal& d) { return d.Negative ? "-" : ""; }

// Scientific notation as the general format writes it: "1.5E-7", "1E20".
std::string GeneralScientific(const TDecimal& d, int exponentDigits) {
  std::string text = Sign(d) + d.Digits.substr(0, 1);
  if (d.Digits.size() > 1) text += FormatSettings.DecimalSeparator + d.Digits.substr(1);
  const int exponent = d.Exponent - 1;
  text += exponent < 0 ? "E-" : "E";
  return text + PaddedNumber(std::abs(exponent), exponentDigits);
}

std::string GeneralText(const TDecimal& d, int precision, int exponentDigits) {
  if (d.IsZero()) return "0";
  // Fixed notation while the integer digits fit the precision and the value is at least
  // 0.00001 (0.1E-4).
  if (d.Exponent > precision || d.Exponent < -4) return GeneralScientific(d, exponentDigits);
  std::string integer = IntegerDigits(d);
  const std::string fraction = FractionDigits(d, static_cast<int>(d.Digits.size()) - d.Exponent);
  std::string text = Sign(d) + (integer.empty() ? "0" : integer);
  if (!fraction.empty()) text += FormatSettings.DecimalSeparator + fraction;
  return text;
}

std::string ExponentText(const TDecimal& d, int precision, int exponentDigits) {
  std::string mantissa = d.Digits;
  mantissa.resize(static_cast<std::size_t>(precision), '0');
  std::string text = Sign(d) + mantissa.substr(0, 1);
  if (precision > 1) text += FormatSettings.DecimalSeparator + mantissa.substr(1);
  const int exponent = d.IsZero() ? 0 : d.Exponent - 1;
  text += exponent < 0 ? "E-" : "E+";
  return text + PaddedNumber(std::abs(exponent), exponentDigits);
}

// Puts the currency symbol and the sign around the digits of an amount: '$' in a template
// stands for CurrencyString, '1' for the digits.
std::string CurrencyText(const std::string& number, bool negative) {
  static constexpr std::array<std::string_view, 4> kPositive{"$1", "1$", "$ 1", "1 $"};
  static constexpr std::array<std::string_view, 16> kNegative{
      "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
      "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  // A code out of range, as a damaged language file may hold, takes the first form.
  const std::size_t positive = FormatSettings.CurrencyFormat;
  const std::size_t negativeCode = FormatSettings.NegCurrFormat;
  const std::string_view form = negative
                                    ? kNegative[negativeCode < kNegative.size() ? negativeCode : 0]
                                    : kPositive[positive < kPositive.size() ? positive : 0];
  std::string text;
  for (char c : form) {
    if (c == '$') {
      text += FormatSettings.CurrencyString;
    } else if (c == '1') {
      text += number;
    } else {
      text += c;
    }
  }
  return text;
}

std::string FloatText(const TDecimal& value, TFloatFormat format, int precision, int digits) {
  precision = std::clamp(precision, 1, kMaxDigits);
  if (format == TFloatFormat::General) {
    return GeneralText(Rounded(value, precision, kAllPlaces), precision, std::clamp(digits, 0, 4));
  }
  if (format == TFloatFormat::Exponent) {
    return ExponentText(Rounded(value, precision, kAllPlaces), precision, std::clamp(digits, 0, 4));
  }
  digits = std::clamp(digits, 0, 18);
  const TDecimal d = Rounded(value, precision, digits);
  if (d.Exponent > precision) return GeneralScientific(Rounded(value, precision, kAllPlaces), 0);
  std::string integer = IntegerDigits(d);
  if (integer.empty()) integer.push_back('0');
  std::string number = format == TFloatFormat::Fixed ? integer : Grouped(integer);
  if (digits > 0) number += FormatSettings.DecimalSeparator + FractionDigits(d, digits);
  if (format == TFloatFormat::Currency) return CurrencyText(number, d.Negative);
  return Sign(d) + number;
}

// One section of a numeric pattern, taken apart.
class TNumberPattern {
 public:
  explicit TNumberPattern(std::string_view section) { Parse(section); }

  // The value rounded as the pattern shows it.
  TDecimal Round(const TDecimal& value, int precision) const {
    if (!FScientific) return Rounded(value, precision, FFractionPlaces);
    return Rounded(value, std::min(SignificantPlaces(), precision), kAllPlaces);
  }

  // The digits of a rounded value laid into the pattern; the sign is the caller's.
  std::string Render(const TDecimal& shown) const {
    const TShownDigits digits = Digits(shown);
    std::string text;
    int integerPlace = 0;
    int fractionPlace = 0;
    for (const TElement& element : FElements) {
      switch (element.Kind) {
        case TKind::IntegerPlace:
          AppendIntegerPlace(text, digits.Integer, integerPlace++);
          break;
        case TKind::FractionPlace:
          if (fractionPlace < static_cast<int>(digits.Fraction.size())) {
            text += digits.Fraction[static_cast<std::size_t>(fractionPlace)];
          }
          ++fractionPlace;
          break;
        case TKind::Point:
          // A pattern without integer places still shows the integer digits, before the point.
          if (FIntegerPlaces == 0)
            AppendIntegerDigits(text, digits.Integer, 0, digits.Integer.size());
          if (!digits.Fraction.empty()) text += FormatSettings.DecimalSeparator;
          break;
        case TKind::Exponent:
          AppendExponent(text, shown);
          break;
        case TKind::Literal:
          text += element.Text;
          break;
      }
    }
    return text;
  }

 private:
  enum class TKind { IntegerPlace, FractionPlace, Point, Exponent, Literal };
  // The digits that a value shows before and after the point.
  struct TShownDigits {
    std::string Integer;
    std::string Fraction;
  };
  struct TElement {
    TKind Kind;
    std::string_view Text;
  };

  void Parse(std::string_view section) {
    int firstZero = -1;
    for (std::size_t i = 0; i < section.size(); ++i) {
      const char c = section[i];
      if (c == '\'' || c == '"') {
        const std::size_t close = section.find(c, i + 1);
        const std::size_t end = close == std::string_view::npos ? section.size() : close;
        FElements.push_back({TKind::Literal, section.substr(i + 1, end - i - 1)});
        i = end;
      } else if ((c == '0' || c == '#') && !FScientific) {
        if (FPoint) {
          FElements.push_back({TKind::FractionPlace, {}});
          ++FFractionPlaces;
          if (c == '0') FFractionMin = FFractionPlaces;
        } else {
          FElements.push_back({TKind::IntegerPlace, {}});
          if (c == '0' && firstZero < 0) firstZero = FIntegerPlaces;
          ++FIntegerPlaces;
        }
      } else if (c == '.' && !FScientific) {
        // Only the first point counts; later ones are dropped.
        if (!FPoint) FElements.push_back({TKind::Point, {}});
        FPoint = true;
      } else if (c == ',') {
        FThousands = true;
      } else if ((c == 'E' || c == 'e') && !FScientific && i + 1 < section.size() &&
                 (section[i + 1] == '+' || section[i + 1] == '-')) {
        FScientific = true;
        FExponentLetter = c;
        FExponentPlus = section[i + 1] == '+';
        i += 2;
        for (; i < section.size() && section[i] == '0'; ++i) ++FExponentDigits;
        FExponentDigits = std::min(FExponentDigits, 4);
        --i;
        FElements.push_back({TKind::Exponent, {}});
      } else {
        FElements.push_back({TKind::Literal, section.substr(i, 1)});
      }
    }
    FIntegerMin = firstZero < 0 ? 0 : FIntegerPlaces - firstZero;
  }

  int IntegerPlacesShown() const { return std::max(FIntegerPlaces, 1); }
  int SignificantPlaces() const { return IntegerPlacesShown() + FFractionPlaces; }

  std::string Mantissa(const TDecimal& shown) const {
    std::string digits = shown.IsZero() ? std::string("0") : shown.Digits;
    digits.resize(static_cast<std::size_t>(SignificantPlaces()), '0');
    return digits;
  }
  std::string ScientificInteger(const TDecimal& shown) const {
    return Mantissa(shown).substr(0, static_cast<std::size_t>(IntegerPlacesShown()));
  }
  std::string ScientificFraction(const TDecimal& shown) const {
    return Mantissa(shown).substr(static_cast<std::size_t>(IntegerPlacesShown()));
  }

  TShownDigits Digits(const TDecimal& shown) const {
    TShownDigits digits;
    digits.Integer = FScientific ? ScientificInteger(shown) : IntegerDigits(shown);
    if (static_cast<int>(digits.Integer.size()) < FIntegerMin) {
      digits.Integer.insert(0, static_cast<std::size_t>(FIntegerMin) - digits.Integer.size(), '0');
    }
    digits.Fraction =
        FScientific ? ScientificFraction(shown) : FractionDigits(shown, FFractionPlaces);
    while (static_cast<int>(digits.Fraction.size()) > FFractionMin &&
           digits.Fraction.back() == '0') {
      digits.Fraction.pop_back();
    }
    return digits;
  }

  void AppendIntegerDigits(std::string& text, const std::string& integer, std::size_t from,
                           std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) {
      if (FThousands && i > 0 && (integer.size() - i) % 3 == 0) {
        text += FormatSettings.ThousandSeparator;
      }
      text += integer[i];
    }
  }

  // Integer places take the digits from the right; the first place also takes every digit
  // that has no place of its own.
  void AppendIntegerPlace(std::string& text, const std::string& integer, int place) const {
    const auto length = static_cast<int>(integer.size());
    const int fromRight = FIntegerPlaces - 1 - place;
    if (fromRight >= length) return;
    const auto to = static_cast<std::size_t>(length - fromRight);
    AppendIntegerDigits(text, integer, place == 0 ? 0 : to - 1, to);
  }

  void AppendExponent(std::string& text, const TDecimal& shown) const {
    const int exponent = shown.IsZero() ? 0 : shown.Exponent - IntegerPlacesShown();
    text += FExponentLetter;
    if (exponent < 0) {
      text += '-';
    } else if (FExponentPlus) {
      text += '+';
    }
    text += PaddedNumber(std::abs(exponent), FExponentDigits);
  }

  std::vector<TElement> FElements;
  int FIntegerPlaces = 0;
  int FIntegerMin = 0;
  int FFractionPlaces = 0;
  int FFractionMin = 0;
  bool FPoint = false;
  bool FThousands = false;
  bool FScientific = false;
  char FExponentLetter = 'E';
  bool FExponentPlus = true;
  int FExponentDigits = 0;
};

// Splits a pattern into its sections at the semicolons outside quotes; at most three count.
std::array<std::string_view, 3> Sections(std::string_view format) {
  std::array<std::string_view, 3> sections{};
  std::size_t index = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= format.size() && index < sections.size(); ++i) {
    if (i < format.size() && (format[i] == '\'' || format[i] == '"')) {
      const std::size_t close = format.find(format[i], i + 1);
      i = close == std::string_view::npos ? format.size() - 1 : close;
    } else if (i == format.size() || format[i] == ';') {
      sections[index++] = format.substr(start, i - start);
      start = i + 1;
    }
  }
  return sections;
}

std::string PatternText(std::string_view format, const TDecimal& value, int precision) {
  const auto sections = Sections(format);
  const std::string_view& zeroSection = sections[2];
  if (value.IsZero() && !zeroSection.empty()) return TNumberPattern(zeroSection).Render({});
  const bool negativeSection = value.Negative && !sections[1].empty();
  const std::string_view section = negativeSection ? sections[1] : sections[0];
  if (section.empty()) return FloatText(value, TFloatFormat::General, kFloatDigits, 0);
  const TNumberPattern pattern(section);
  const TDecimal shown = pattern.Round(value, precision);
  if (!shown.IsZero())
    return Concat({value.Negative && !negativeSection ? "-" : "", pattern.Render(shown)});
  // A value that rounds to zero shows as zero, without a sign.
  if (!zeroSection.empty()) return TNumberPattern(zeroSection).Render({});
  return negativeSection ? TNumberPattern(sections[0]).Render({}) : pattern.Render({});
}

// An amount of money: a double rounded to the four places of a currency value.
TDecimal AmountDecimal(double value) {
  return Rounded(ToDecimal(value, kMaxDigits), kMaxDigits, kCurrencyPlaces);
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) {
  if (auto special = SpecialValueText(value)) return *special;
  return PatternText(format, ToDecimal(value, kFloatDigits), kFloatDigits);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  if (auto special = SpecialValueText(value)) return *special;
  const int significant = std::clamp(precision, kFloatDigits, kMaxDigits);
  return FloatText(ToDecimal(value, significant), format, precision, digits);
}

std::string CurrToStrF(double value, TFloatFormat format, int digits) {
  if (auto special = SpecialValueText(value)) return *special;
  return FloatText(AmountDecimal(value), format, kMaxDigits, digits);
}

std::string CurrToStrF(double value, TFloatFormat format) {
  return CurrToStrF(value, format, FormatSettings.CurrencyDecimals);
}

std::string FormatCurr(std::string_view format, double value) {
  if (auto special = SpecialValueText(value)) return *special;
  return PatternText(format, AmountDecimal(value), kMaxDigits);
}

}  // namespace vessa
