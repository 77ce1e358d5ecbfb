/*
 * Fills format settings for a locale from ICU's copy of the CLDR data. CldrFormatSettings strips
 * the name's encoding and modifier, maps the rest through LanguageLocaleId, then runs the readers
 * for currency, numbers, dates and times, and names in that order. The readers that check ICU's
 * status return early on failure, which leaves the defaults of TFormatSettings in place. Date and
 * time patterns are cut into runs by SplitPattern. FirstSeparator takes the separator from the
 * short pattern, and FrameworkPattern rewrites the runs in the framework's letters. The symbol's
 * placement is read from ICU's positive and negative currency pattern parts by PlacementOf.
 */
#include "tools/lngtool/CldrLocale.h"

#include <unicode/datefmt.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/PosixLocale.h"
#include "vessa/LanguageLocale.h"

namespace vessa::lngtool {

namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// One run of a CLDR date pattern: a field (its letter repeated `Count` times) or literal text.
struct TPatternRun {
  char16_t Letter = 0;  // 0 for literal text
  int Count = 0;
  // The literal text in UTF-8; empty for a field.
  std::string Text;
};

// Only ASCII letters are fields; every other character is literal text.
bool IsPatternLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Splits a CLDR pattern into fields and literal runs; '...' quotes, '' is an apostrophe.
std::vector<TPatternRun> SplitPattern(const icu::UnicodeString& pattern) {
  std::vector<TPatternRun> runs;
  icu::UnicodeString literal;
  // Emits the pending literal as one run, so everything between two fields, quoted or not, ends up
  // in a single literal.
  const auto flush = [&] {
    if (!literal.isEmpty()) runs.push_back({0, 0, Utf8(literal)});
    literal.remove();
  };
  // For "d 'de' MMMM" the runs are d×1, the literal " de " and M×4: the space, the quoted text and
  // the next space gather into one literal.
  for (int32_t i = 0; i < pattern.length();) {
    const char16_t c = pattern[i];
    // An unclosed quote runs to the end of the pattern: stop becomes the length and i passes it,
    // which ends the loop.
    if (c == u'\'') {
      if (i + 1 < pattern.length() && pattern[i + 1] == u'\'') {
        literal += u'\'';
        i += 2;
        continue;
      }
      const int32_t end = pattern.indexOf(u'\'', i + 1);
      const int32_t stop = end < 0 ? pattern.length() : end;
      literal += pattern.tempSubStringBetween(i + 1, stop);
      i = stop + 1;
    } else if (IsPatternLetter(c)) {
      flush();
      int count = 0;
      while (i < pattern.length() && pattern[i] == c) ++i, ++count;
      runs.push_back({c, count, ""});
    } else {
      literal += c;
      ++i;
    }
  }
  flush();
  return runs;
}

// The framework's letters for a CLDR field; empty for a field the framework cannot show.
std::string FieldLetters(char16_t letter, int count) {
  // The count picks the form. M or L gives m for 1, mm for 2, mmmm for 4 and mmm otherwise, so 3
  // and 5 both give mmm. y, Y or u give yy only for exactly 2 and yyyy otherwise. c or e of one or
  // two letters give nothing.
  switch (letter) {
    case u'd':
      return count == 1 ? "d" : "dd";
    case u'M':
    case u'L':
      return count == 1 ? "m" : count == 2 ? "mm" : count == 4 ? "mmmm" : "mmm";
    case u'y':
    case u'Y':
    case u'u':
      return count == 2 ? "yy" : "yyyy";
    case u'E':
      return count == 4 ? "dddd" : "ddd";
    case u'c':
    case u'e':
      return count < 3 ? "" : count == 4 ? "dddd" : "ddd";
    case u'h':
    case u'H':
    case u'k':
    case u'K':
      return count == 1 ? "h" : "hh";
    case u'm':
      return count == 1 ? "n" : "nn";
    case u's':
      return count == 1 ? "s" : "ss";
    case u'S':
      return "zzz";
    case u'a':
    case u'b':
    case u'B':
      return "AMPM";
    default:  // era, time zone, quarter, week, day of year...
      return "";
  }
}

// Literal text as the framework copies it: quoted when it holds a character that the
// framework reads as a pattern letter or a separator.
std::string Literal(const std::string& text) {
  // ". " is returned as it stands. " de " is wrapped in double quotes. A literal that already
  // holds a double quote is wrapped in apostrophes instead.
  const bool plain = text.find_first_of("/:'\"") == std::string::npos &&
                     std::none_of(text.begin(), text.end(), [](char c) {
                       return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                     });
  if (plain) return text;
  const char quote = text.find('"') == std::string::npos ? '"' : '\'';
  return quote + text + quote;
}

// The one-byte separator of the first literal between two fields of `runs`, or 0 when it
// has none that fits a byte (see SeparatorChar); `text` receives the literal.
char FirstSeparator(const std::vector<TPatternRun>& runs, std::string& text) {
  // Only a literal with a field on each side counts, so leading and trailing text is skipped. For
  // "dd.MM.y" the runs are d, ".", M, ".", y, and the result is '.' with `text` set to ".".
  for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
    if (runs[i].Letter == 0 && runs[i - 1].Letter != 0 && runs[i + 1].Letter != 0) {
      text = runs[i].Text;
      return SeparatorChar(text, '\0');
    }
  }
  return '\0';
}

// A CLDR pattern in the framework's letters; literal text equal to `separator` becomes
// `placeholder` ('/' or ':'), which formats as the file's separator.
std::string FrameworkPattern(const std::vector<TPatternRun>& runs, const std::string& separator,
                             char placeholder) {
  std::string result;
  for (const TPatternRun& run : runs) {
    if (run.Letter != 0) {
      result += FieldLetters(run.Letter, run.Count);
    } else if (!separator.empty() && run.Text == separator) {
      result += placeholder;
    } else {
      result += Literal(run.Text);
    }
  }
  return result;
}

// Takes ownership of the ICU format so it is freed on return. A null format, or one that is no
// SimpleDateFormat, gives an empty pattern, hence no runs and an empty framework pattern.
icu::UnicodeString DatePattern(icu::DateFormat* format) {
  icu::UnicodeString pattern;
  const std::unique_ptr<icu::DateFormat> owned(format);
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(owned.get())) simple->toPattern(pattern);
  return pattern;
}

void ReadDatesAndTimes(const icu::Locale& locale, TFormatSettings& settings) {
  using icu::DateFormat;
  const auto shortDate =
      SplitPattern(DatePattern(DateFormat::createDateInstance(DateFormat::kShort, locale)));
  const auto longDate =
      SplitPattern(DatePattern(DateFormat::createDateInstance(DateFormat::kFull, locale)));
  const auto shortTime =
      SplitPattern(DatePattern(DateFormat::createTimeInstance(DateFormat::kShort, locale)));
  const auto longTime =
      SplitPattern(DatePattern(DateFormat::createTimeInstance(DateFormat::kMedium, locale)));

  std::string dateText;
  const char date = FirstSeparator(shortDate, dateText);
  // Without a one-byte separator, the literal that FirstSeparator found is cleared.
  // FrameworkPattern then copies it as text rather than turning it into a '/' that would format as
  // the default separator.
  if (date == '\0') dateText.clear();
  settings.DateSeparator = date == '\0' ? '/' : date;
  settings.ShortDateFormat = FrameworkPattern(shortDate, dateText, '/');
  // The long date reuses the short date's separator text: only its literals equal to that text
  // become '/'.
  settings.LongDateFormat = FrameworkPattern(longDate, dateText, '/');

  std::string timeText;
  const char time = FirstSeparator(shortTime, timeText);
  if (time == '\0') timeText.clear();
  settings.TimeSeparator = time == '\0' ? ':' : time;
  settings.ShortTimeFormat = FrameworkPattern(shortTime, timeText, ':');
  settings.LongTimeFormat = FrameworkPattern(longTime, timeText, ':');
}

void ReadNames(const icu::Locale& locale, TFormatSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return;
  using Symbols = icu::DateFormatSymbols;
  int32_t count = 0;
  const icu::UnicodeString* amPm = symbols.getAmPmStrings(count);
  // Fewer than two markers leaves the default am/pm strings.
  if (count >= 2) {
    settings.TimeAMString = Utf8(amPm[0]);
    settings.TimePMString = Utf8(amPm[1]);
  }
  const icu::UnicodeString* months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
  // Stops at twelve or at ICU's count, whichever comes first; i < count also guards a shorter
  // array.
  for (int32_t i = 0; i < 12 && i < count; ++i) settings.LongMonthNames[i] = Utf8(months[i]);
  months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
  for (int32_t i = 0; i < 12 && i < count; ++i) settings.ShortMonthNames[i] = Utf8(months[i]);
  // ICU counts the days from 1 = Sunday, as the settings do from 0.
  const icu::UnicodeString* days = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
  // Index 0 of ICU's array is unused, so days[1] goes to slot 0 and days[7] to slot 6.
  for (int32_t i = 1; i <= 7 && i < count; ++i) settings.LongDayNames[i - 1] = Utf8(days[i]);
  days = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
  for (int32_t i = 1; i <= 7 && i < count; ++i) settings.ShortDayNames[i - 1] = Utf8(days[i]);
}

void ReadNumbers(const icu::Locale& locale, TFormatSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return;
  settings.DecimalSeparator = SeparatorChar(
      Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)), '.');
  settings.ThousandSeparator = SeparatorChar(
      Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)), ',');
  // Keeps the two separators distinct: when both map to one byte, the thousand separator becomes a
  // space.
  if (settings.ThousandSeparator == settings.DecimalSeparator) settings.ThousandSeparator = ' ';
}

// The characters that count as a space between the currency symbol and the number.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; }

// Where the sign, the symbol and the number stand in one part of a currency pattern, as the
// POSIX monetary items say it.
struct TCurrencyPlacement {
  // 1 when the symbol stands before the first digit placeholder.
  int CsPrecedes = 0;
  // 1 when a space-like character touches the symbol on either side.
  int SepBySpace = 0;
  // POSIX sign position: 0 parentheses, 1 sign before number and symbol, 2 after both, 3 just
  // before the symbol, 4 just after it.
  int SignPosn = 1;
};

// "#,##0.00 ¤" has its number at index 0 and its symbol at 9, with a space before the symbol. That
// gives CsPrecedes 0, SepBySpace 1 and, since there is no sign, SignPosn 1.
TCurrencyPlacement PlacementOf(const icu::UnicodeString& part) {
  const int32_t symbol = part.indexOf(u'\u00A4');
  int32_t number = -1;
  for (int32_t i = 0; i < part.length() && number < 0; ++i) {
    if (part[i] == u'#' || part[i] == u'0') number = i;
  }
  TCurrencyPlacement placement;
  // Without a symbol or a digit placeholder the defaults stand.
  if (symbol < 0 || number < 0) return placement;
  placement.CsPrecedes = symbol < number ? 1 : 0;
  const bool spaced = (symbol > 0 && IsSpace(part[symbol - 1])) ||
                      (symbol + 1 < part.length() && IsSpace(part[symbol + 1]));
  placement.SepBySpace = spaced ? 1 : 0;
  const int32_t sign = part.indexOf(u'-');
  // Parentheses anywhere in the part win over a minus sign.
  if (part.indexOf(u'(') >= 0) {
    placement.SignPosn = 0;
  } else if (sign >= 0) {
    const bool beforeSymbol = sign < symbol;
    const bool beforeNumber = sign < number;
    if (beforeSymbol && beforeNumber)
      placement.SignPosn = 1;
    else if (!beforeSymbol && !beforeNumber)
      placement.SignPosn = 2;
    else if (beforeSymbol)
      placement.SignPosn = 3;  // number, sign, symbol
    else
      placement.SignPosn = 4;  // symbol, sign, number
  }
  return placement;
}

void ReadCurrency(const icu::Locale& locale, TFormatSettings& settings) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale withTerritory(locale);
  // A bare language gains its likely territory, whose currency ICU then uses.
  withTerritory.addLikelySubtags(status);
  if (U_FAILURE(status)) return;
  const icu::DecimalFormatSymbols symbols(withTerritory, status);
  const std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(withTerritory, status));
  auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
  // One status is shared, so a failure while building the symbols also ends here: ICU calls do
  // nothing once the status holds a failure.
  if (U_FAILURE(status) || decimal == nullptr) return;
  settings.CurrencyString = Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  settings.CurrencyDecimals = static_cast<std::uint8_t>(decimal->getMaximumFractionDigits());
  icu::UnicodeString pattern;
  decimal->toPattern(pattern);
  // A pattern without ';' has no negative part, and ICU then prefixes the positive part with '-',
  // as built here. So "¤#,##0.00" gives "-¤#,##0.00" and SignPosn 1.
  const int32_t split = pattern.indexOf(u';');
  const icu::UnicodeString positive = split < 0 ? pattern : pattern.tempSubString(0, split);
  const icu::UnicodeString negative =
      split < 0 ? icu::UnicodeString(u"-") + positive : pattern.tempSubString(split + 1);
  const TCurrencyPlacement plus = PlacementOf(positive);
  const TCurrencyPlacement minus = PlacementOf(negative);
  settings.CurrencyFormat = CurrencyFormatCode(plus.CsPrecedes, plus.SepBySpace);
  settings.NegCurrFormat = NegCurrFormatCode(minus.CsPrecedes, minus.SepBySpace, minus.SignPosn);
}

// "de_DE.UTF-8@euro" without its encoding and modifier.
std::string LocaleCode(const std::string& name) { return name.substr(0, name.find_first_of(".@")); }

}  // namespace

std::optional<TFormatSettings> CldrFormatSettings(const std::string& name) {
  const std::string code = LocaleCode(name);
  const std::optional<std::string> id = LanguageLocaleId(code);
  // Nothing is returned for a name whose code part is empty, such as ".UTF-8", or one that
  // LanguageLocaleId does not map.
  if (!id || code.empty()) return std::nullopt;
  const icu::Locale locale(id->c_str());
  TFormatSettings settings;
  // Settings start from their defaults; each reader overwrites only the fields it reads.
  ReadCurrency(locale, settings);
  ReadNumbers(locale, settings);
  ReadDatesAndTimes(locale, settings);
  ReadNames(locale, settings);
  return settings;
}

}  // namespace vessa::lngtool
