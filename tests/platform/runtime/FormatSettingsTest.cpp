/*
 * Checks how SystemFormatSettings builds a TFormatSettings from the locale that the environment
 * variables name. It also checks how GetRegionalFormats and GetFormatSettings reload the global
 * FormatSettings. Locales without regional data must give the defaults. Two real UTF-8 locales are
 * taken from the system, or compiled with localedef into a temporary directory that LOCPATH then
 * names, and skipped when neither works. TScopedEnvironment undoes each variable change when it
 * goes out of scope, and the fixture restores the global settings. SystemFormatSettings must also
 * leave the process's own locale as it found it.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/FormatDateTime.h"
#include "platform/runtime/FormatNumber.h"
#include "platform/runtime/FormatSettings.h"
#include "tests/platform/runtime/FormatSettingsFixture.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa {

// Readable failures for whole settings.
void PrintTo(const TFormatSettings& s, std::ostream* out) {
  *out << "{" << s.CurrencyString << "|" << int{s.CurrencyFormat} << "|" << int{s.NegCurrFormat}
       << "|" << s.ThousandSeparator << "|" << s.DecimalSeparator << "|" << int{s.CurrencyDecimals}
       << "|" << s.DateSeparator << "|" << s.ShortDateFormat << "|" << s.LongDateFormat << "|"
       << s.TimeSeparator << "|" << s.TimeAMString << "|" << s.TimePMString << "|"
       << s.ShortTimeFormat << "|" << s.LongTimeFormat << "|" << s.ShortMonthNames[0] << "|"
       << s.LongMonthNames[0] << "|" << s.ShortDayNames[0] << "|" << s.LongDayNames[0] << "}";
}

namespace {

// Sets environment variables for the length of a test and gives back the old values.
class TScopedEnvironment {
 public:
  TScopedEnvironment() = default;
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;
  // Restoring in reverse order matters when a name was saved more than once: its earliest saved
  // value, the one from before the test, is written last and wins.
  ~TScopedEnvironment() {
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

  // Each call saves first and appends a new record, so repeated calls on one name are allowed and
  // still end in the original value.
  void Set(const std::string& name, const std::string& value) {
    Save(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    ::unsetenv(name.c_str());
  }

 private:
  // An unset variable is recorded as nullopt, so the destructor unsets it again rather than
  // setting it to an empty string.
  void Save(const std::string& name) {
    const char* old = ::getenv(name.c_str());
    FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// A null base makes newlocale build a fresh object, and a null result means the locale is
// unavailable. A found locale is freed at once, since only its existence is wanted.
bool LocaleExists(const std::string& name) {
  const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  ::freelocale(locale);
  return true;
}

// A UTF-8 locale for a test: the system's own when it is installed, otherwise one compiled
// from the system's locale sources into a temporary directory, which LOCPATH then names.
// Neither may be there; then the locale is not available.
class TTestLocale {
 public:
  // The installed locale is tried first. Only when it is missing is the locale compiled, and then
  // availability is decided by loading it again under LOCPATH.
  explicit TTestLocale(std::string name) : FName(std::move(name)) {
    if (LocaleExists(FName)) {
      FAvailable = true;
      return;
    }
    // For "ru_RU.UTF-8" the source name is "ru_RU", the text before the first '.'. Without that
    // source file the locale stays unavailable and no directory is made.
    const std::string source = FName.substr(0, FName.find('.'));
    if (!std::filesystem::exists("/usr/share/i18n/locales/" + source)) return;
    // The temporary directory exists only for a compiled locale, and Select uses its presence to
    // decide whether LOCPATH is needed.
    FDirectory.emplace("vessa-locale");
    const std::string command =
        "localedef -c -i " + source + " -f UTF-8 " + FDirectory->File(FName) + " >/dev/null 2>&1";
    // localedef reports warnings through its exit status; the check below decides.
    [[maybe_unused]] const int status = std::system(command.c_str());
    // This environment lives only to the end of the constructor, so LOCPATH affects the check and
    // is then restored. Each user of the locale must call Select again.
    TScopedEnvironment environment;
    Select(environment);
    FAvailable = LocaleExists(FName);
  }
  TTestLocale(const TTestLocale&) = delete;
  TTestLocale& operator=(const TTestLocale&) = delete;

  bool Available() const { return FAvailable; }
  const std::string& Name() const { return FName; }

  // Lets newlocale find the locale for as long as `environment` lives.
  void Select(TScopedEnvironment& environment) const {
    // An installed locale needs no LOCPATH, so nothing is set for it.
    if (FDirectory) environment.Set("LOCPATH", FDirectory->Path().string());
  }

 private:
  std::string FName;
  std::optional<test::TTemporaryDirectory> FDirectory;  // only for a compiled locale
  bool FAvailable = false;
};

// "xx_NOWHERE.UTF-8" names no locale at all, and it must also give the defaults rather than fail.
TEST(SystemFormatSettingsTest, LocalesWithoutRegionalSettingsGiveTheDefaults) {
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    SCOPED_TRACE(name);
    TScopedEnvironment environment;
    environment.Set("LC_ALL", name);
    EXPECT_EQ(SystemFormatSettings(), TFormatSettings{});
  }
}

// These are the values SystemFormatSettings must return for the locales of the test above.
TEST(SystemFormatSettingsTest, DefaultsAreThoseOfALocaleThatSaysNothing) {
  const TFormatSettings defaults;
  EXPECT_EQ(defaults.CurrencyString, "");
  EXPECT_EQ(defaults.ThousandSeparator, ',');
  EXPECT_EQ(defaults.DecimalSeparator, '.');
  EXPECT_EQ(defaults.DateSeparator, '/');
  EXPECT_EQ(defaults.ShortDateFormat, "m/d/yy");
  EXPECT_EQ(defaults.LongDateFormat, "mmmm d, yyyy");
  EXPECT_EQ(defaults.TimeSeparator, ':');
  EXPECT_EQ(defaults.TimeAMString, "am");
  EXPECT_EQ(defaults.TimePMString, "pm");
  EXPECT_EQ(defaults.ShortTimeFormat, "h:mm AMPM");
  EXPECT_EQ(defaults.LongTimeFormat, "h:mm:ss AMPM");
  EXPECT_EQ(defaults.ShortMonthNames[11], "Dec");
  EXPECT_EQ(defaults.LongMonthNames[8], "September");
  EXPECT_EQ(defaults.ShortDayNames[0], "Sun");
  EXPECT_EQ(defaults.LongDayNames[6], "Saturday");
}

struct TLocaleCase {
  const char* Locale;
  TFormatSettings Expected;  // the fourteen regional members and the first names
};

// Only the fourteen regional members are set. The name arrays keep their defaults unless a case
// overwrites them. The int arguments are narrowed to the one-byte members.
TFormatSettings Regional(std::string currency, int currencyFormat, int negCurrFormat, char thousand,
                         char decimal, int currencyDecimals, char dateSeparator,
                         std::string shortDate, std::string longDate, char timeSeparator,
                         std::string am, std::string pm, std::string shortTime,
                         std::string longTime) {
  TFormatSettings s;
  s.CurrencyString = std::move(currency);
  s.CurrencyFormat = static_cast<std::uint8_t>(currencyFormat);
  s.NegCurrFormat = static_cast<std::uint8_t>(negCurrFormat);
  s.ThousandSeparator = thousand;
  s.DecimalSeparator = decimal;
  s.CurrencyDecimals = static_cast<std::uint8_t>(currencyDecimals);
  s.DateSeparator = dateSeparator;
  s.ShortDateFormat = std::move(shortDate);
  s.LongDateFormat = std::move(longDate);
  s.TimeSeparator = timeSeparator;
  s.TimeAMString = std::move(am);
  s.TimePMString = std::move(pm);
  s.ShortTimeFormat = std::move(shortTime);
  s.LongTimeFormat = std::move(longTime);
  return s;
}

// Failure messages then name the locale rather than dumping the whole settings.
void PrintTo(const TLocaleCase& c, std::ostream* out) { *out << c.Locale; }

class UtfLocaleTest : public ::testing::TestWithParam<TLocaleCase> {};

// LOCPATH is set before LC_ALL, so a compiled locale can be found. SystemFormatSettings reads the
// categories from the environment, while the process locale must stay unchanged.
TEST_P(UtfLocaleTest, SettingsFollowTheLocaleOfTheEnvironment) {
  const TLocaleCase& c = GetParam();
  const TTestLocale locale(c.Locale);
  if (!locale.Available()) GTEST_SKIP() << c.Locale << " is neither installed nor buildable";
  TScopedEnvironment environment;
  locale.Select(environment);
  environment.Set("LC_ALL", c.Locale);
  // The string setlocale returns may be overwritten by later calls, so it is copied at once.
  const std::string processLocale = ::setlocale(LC_ALL, nullptr);

  TFormatSettings actual = SystemFormatSettings();

  EXPECT_EQ(::setlocale(LC_ALL, nullptr), processLocale);
  const TFormatSettings& expected = c.Expected;
  // The fifth short month is checked because a language's May abbreviation may differ from its
  // other month forms.
  EXPECT_EQ(actual.ShortMonthNames[4], expected.ShortMonthNames[4]);
  EXPECT_EQ(actual.LongMonthNames[0], expected.LongMonthNames[0]);
  EXPECT_EQ(actual.ShortDayNames[0], expected.ShortDayNames[0]);
  EXPECT_EQ(actual.LongDayNames[0], expected.LongDayNames[0]);
  // The remaining names are compared through the first ones only.
  actual.ShortMonthNames = expected.ShortMonthNames;
  actual.LongMonthNames = expected.LongMonthNames;
  actual.ShortDayNames = expected.ShortDayNames;
  actual.LongDayNames = expected.LongDayNames;
  EXPECT_EQ(actual, expected);

  // Each category is read from its own locale: here only the dates and times are regional.
  environment.Unset("LC_ALL");
  for (const char* name : {"LC_MONETARY", "LC_NUMERIC"}) environment.Unset(name);
  environment.Set("LANG", "C");
  environment.Set("LC_TIME", c.Locale);
  const TFormatSettings timeOnly = SystemFormatSettings();
  EXPECT_EQ(timeOnly.CurrencyString, "");
  EXPECT_EQ(timeOnly.DecimalSeparator, '.');
  EXPECT_EQ(timeOnly.ShortDateFormat, expected.ShortDateFormat);
  EXPECT_EQ(timeOnly.LongDayNames[0], expected.LongDayNames[0]);
}

// Currency code 0 puts the symbol first without a space, and negative code 1 puts the minus before
// it, as in "-$1,234.50".
TLocaleCase EnglishUs() {
  TLocaleCase c{"en_US.UTF-8",
                Regional("$", 0, 1, ',', '.', 2, '/', "mm/dd/yyyy", "dddd, mmmm d, yyyy", ':', "AM",
                         "PM", "hh:mm AMPM", "hh:mm:ss AMPM")};
  return c;
}

// Code 3 puts the symbol last after a space, and negative code 8 gives "-1 234,50 ₽". The AM and
// PM strings are empty, so the time formats carry no AMPM.
TLocaleCase Russian() {
  // The locale groups digits with U+202F, which the one-byte separator holds as a space; its
  // month names are the nominative ones.
  TLocaleCase c{"ru_RU.UTF-8", Regional("₽", 3, 8, ' ', ',', 2, '.', "dd/mm/yyyy",
                                        "dddd, d mmmm yyyy", ':', "", "", "hh:mm", "hh:mm:ss")};
  c.Expected.ShortMonthNames[4] = "май";
  c.Expected.LongMonthNames[0] = "Январь";
  c.Expected.ShortDayNames[0] = "Вс";
  c.Expected.LongDayNames[0] = "Воскресенье";
  return c;
}

// Test names take the first five characters, such as "en_US", because googletest allows only
// letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Locales, UtfLocaleTest, ::testing::Values(EnglishUs(), Russian()),
                         [](const auto& info) {
                           return std::string(info.param.Locale).substr(0, 5);
                         });

class FormatSettingsTest : public FormatSettingsFixture {};

// With LC_ALL=C, GetRegionalFormats resets the fourteen regional members but keeps the names.
// GetFormatSettings then resets the names too, which brings back the full defaults.
TEST_F(FormatSettingsTest, RegionalFormatsReloadWithoutTheNames) {
  TScopedEnvironment environment;
  environment.Set("LC_ALL", "C");
  FormatSettings.CurrencyString = "р.";
  FormatSettings.LongTimeFormat = "hh:nn:ss";
  FormatSettings.LongMonthNames[0] = "Январь";
  FormatSettings.ShortDayNames[0] = "Вс";

  GetRegionalFormats();

  EXPECT_EQ(FormatSettings.CurrencyString, "");
  EXPECT_EQ(FormatSettings.LongTimeFormat, "h:mm:ss AMPM");
  EXPECT_EQ(FormatSettings.LongMonthNames[0], "Январь");
  EXPECT_EQ(FormatSettings.ShortDayNames[0], "Вс");

  GetFormatSettings();

  EXPECT_EQ(FormatSettings, TFormatSettings{});
}

// 5 March 2024 at 14:07 is formatted with the short date ("ddddd") and short time ("t") formats.
// The default currency decimals give no fraction, so 1234.5 rounds half away to 1,235, and
// negative form 0 puts it in parentheses.
TEST_F(FormatSettingsTest, FormattingFollowsAChangeOfTheSettings) {
  const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0);
  FormatSettings.CurrencyString = "$";
  EXPECT_EQ(FormatDateTime("ddddd t, mmmm", value), "3/5/24 2:07 pm, March");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1,234,567.89");
  EXPECT_EQ(CurrToStrF(-1234.5, TFloatFormat::Currency), "($1,235)");

  // A Russian block, as a language file would apply it.
  FormatSettings.CurrencyString = "р.";
  // Code 3 puts the symbol after the amount with a space, and negative code 8 adds a leading
  // minus, giving "-1 234,50 р.".
  FormatSettings.CurrencyFormat = 3;
  FormatSettings.NegCurrFormat = 8;
  FormatSettings.ThousandSeparator = ' ';
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.CurrencyDecimals = 2;
  FormatSettings.DateSeparator = '.';
  FormatSettings.ShortDateFormat = "dd.mm.yyyy";
  FormatSettings.ShortTimeFormat = "h:mm";
  // Only March is renamed, and it is the only month the value below uses.
  FormatSettings.LongMonthNames[2] = "Март";

  EXPECT_EQ(FormatDateTime("ddddd t, mmmm", value), "05.03.2024 14:07, Март");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1 234 567,89");
  EXPECT_EQ(CurrToStrF(-1234.5, TFloatFormat::Currency), "-1 234,50 р.");
  EXPECT_EQ(CurrToStrF(1234.5, TFloatFormat::Currency), "1 234,50 р.");
}

}  // namespace
}  // namespace vessa
