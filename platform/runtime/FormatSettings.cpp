#include "platform/runtime/FormatSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>

#include "platform/runtime/PosixLocale.h"

namespace vessa {

namespace {

// A locale made for reading only: the process's own locale stays as it is. The name ""
// stands for the locale of the environment (LC_ALL, LC_<category>, LANG).
class TReadLocale {
 public:
  explicit TReadLocale(const char* name)
      : FLocale(::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0))) {}
  ~TReadLocale() {
    if (FLocale != static_cast<locale_t>(0)) ::freelocale(FLocale);
  }
  TReadLocale(const TReadLocale&) = delete;
  TReadLocale& operator=(const TReadLocale&) = delete;

  // False when the name is of a locale the system does not have.
  bool Exists() const { return FLocale != static_cast<locale_t>(0); }

  std::string_view Text(nl_item item) const { return ::nl_langinfo_l(item, FLocale); }

  // A numeric monetary item, or kUnspecified. Its value is the first byte of the item's
  // text, so 0 reads as an empty text.
  int Number(nl_item item) const {
    const int value = static_cast<signed char>(::nl_langinfo_l(item, FLocale)[0]);
    return value < 0 || value == CHAR_MAX ? kUnspecified : value;
  }

  // The C and POSIX locales carry no regional settings: their items count as missing, and the
  // settings keep their defaults.
  bool IsRegional(int category) const {
    const std::string_view name = Text(_NL_LOCALE_NAME(category));
    return !(name == "C" || name == "POSIX" || name.starts_with("C."));
  }

 private:
  locale_t FLocale;
};

void ReadMonetary(const TReadLocale& locale, TFormatSettings& settings) {
  settings.CurrencyString = locale.Text(CURRENCY_SYMBOL);
  settings.CurrencyFormat =
      CurrencyFormatCode(locale.Number(P_CS_PRECEDES), locale.Number(P_SEP_BY_SPACE));
  settings.NegCurrFormat = NegCurrFormatCode(
      locale.Number(N_CS_PRECEDES), locale.Number(N_SEP_BY_SPACE), locale.Number(N_SIGN_POSN));
  const int decimals = locale.Number(FRAC_DIGITS);
  settings.CurrencyDecimals = static_cast<std::uint8_t>(decimals == kUnspecified ? 0 : decimals);
}

void ReadNumeric(const TReadLocale& locale, TFormatSettings& settings) {
  settings.DecimalSeparator = SeparatorChar(locale.Text(RADIXCHAR), '.');
  settings.ThousandSeparator = SeparatorChar(locale.Text(THOUSEP), ',');
  // A locale without grouping whose decimal separator is the default thousand separator
  // would make every grouped number ambiguous; a space groups without that.
  if (settings.ThousandSeparator == settings.DecimalSeparator) settings.ThousandSeparator = ' ';
}

void ReadDatesAndTimes(const TReadLocale& locale, TFormatSettings& settings) {
  const std::string_view datePattern = locale.Text(D_FMT);
  settings.DateSeparator = DateSeparatorOf(datePattern);
  settings.ShortDateFormat = ShortDateFormatOf(datePattern, settings.DateSeparator);
  settings.LongDateFormat = LongDateFormatOf(datePattern);
  const std::string_view timePattern = locale.Text(T_FMT);
  const std::string_view amPmPattern = locale.Text(T_FMT_AMPM);
  settings.TimeSeparator = TimeSeparatorOf(timePattern, amPmPattern);
  const TClockStyle clock = ClockStyleOf(timePattern, amPmPattern);
  settings.ShortTimeFormat = TimeFormatOf(clock, false);
  settings.LongTimeFormat = TimeFormatOf(clock, true);
  settings.TimeAMString = locale.Text(AM_STR);
  settings.TimePMString = locale.Text(PM_STR);
}

// The name a month has on its own where the locale has one (Russian "Январь", not the
// "января" of a date), else its only name.
std::string MonthName(const TReadLocale& locale, nl_item standAlone, nl_item inDate) {
  const std::string_view name = locale.Text(standAlone);
  return std::string(name.empty() ? locale.Text(inDate) : name);
}

void ReadNames(const TReadLocale& locale, TFormatSettings& settings) {
  for (int i = 0; i < 12; ++i) {
    settings.ShortMonthNames[i] = MonthName(locale, _NL_ABALTMON_1 + i, ABMON_1 + i);
    settings.LongMonthNames[i] = MonthName(locale, ALTMON_1 + i, MON_1 + i);
  }
  // The locale counts the days from Sunday, as the settings do.
  for (int i = 0; i < 7; ++i) {
    settings.ShortDayNames[i] = locale.Text(ABDAY_1 + i);
    settings.LongDayNames[i] = locale.Text(DAY_1 + i);
  }
}

void CopyRegionalFormats(const TFormatSettings& from, TFormatSettings& to) {
  to.CurrencyString = from.CurrencyString;
  to.CurrencyFormat = from.CurrencyFormat;
  to.NegCurrFormat = from.NegCurrFormat;
  to.ThousandSeparator = from.ThousandSeparator;
  to.DecimalSeparator = from.DecimalSeparator;
  to.CurrencyDecimals = from.CurrencyDecimals;
  to.DateSeparator = from.DateSeparator;
  to.ShortDateFormat = from.ShortDateFormat;
  to.LongDateFormat = from.LongDateFormat;
  to.TimeSeparator = from.TimeSeparator;
  to.TimeAMString = from.TimeAMString;
  to.TimePMString = from.TimePMString;
  to.ShortTimeFormat = from.ShortTimeFormat;
  to.LongTimeFormat = from.LongTimeFormat;
}

TFormatSettings ReadSettings(const TReadLocale& locale) {
  TFormatSettings settings;
  if (locale.IsRegional(LC_MONETARY)) ReadMonetary(locale, settings);
  if (locale.IsRegional(LC_NUMERIC)) ReadNumeric(locale, settings);
  if (locale.IsRegional(LC_TIME)) {
    ReadDatesAndTimes(locale, settings);
    ReadNames(locale, settings);
  }
  return settings;
}

}  // namespace

// The run time takes the system's settings at start-up.
TFormatSettings FormatSettings = SystemFormatSettings();

TFormatSettings SystemFormatSettings() {
  const TReadLocale locale("");
  // A locale that cannot be made is read as the C locale: every member keeps its default.
  return locale.Exists() ? ReadSettings(locale) : TFormatSettings();
}

std::optional<TFormatSettings> LocaleFormatSettings(const std::string& name) {
  const TReadLocale locale(name.c_str());
  if (!locale.Exists()) return std::nullopt;
  return ReadSettings(locale);
}

void GetFormatSettings() { FormatSettings = SystemFormatSettings(); }

void GetRegionalFormats() { CopyRegionalFormats(SystemFormatSettings(), FormatSettings); }

}  // namespace vessa
