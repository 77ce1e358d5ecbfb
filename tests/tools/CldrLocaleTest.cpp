/*
 * Checks that locale blocks built from ICU's CLDR data format dates, numbers and amounts exactly
 * as ICU itself does, and that the locale and import-po commands fall back to that data.
 * CldrFormatSettings turns a locale name into a TFormatSettings or into nothing. TSettingsScope
 * installs it as the global FormatSettings, which FormatDateTime, FloatToStrF and CurrToStrF read.
 * IcuFormat formats the same moment through ICU for comparison. PlainSpaces evens out ICU's
 * no-break spaces before the two are compared.
 */
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>

#include <memory>

#include "platform/runtime/FormatDateTime.h"
#include "platform/runtime/FormatNumber.h"
#include "platform/runtime/FormatSettings.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/CldrLocale.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool::test {
namespace {

// Converts ICU's UTF-16 text to UTF-8 so it can be compared with the runtime's std::string
// results.
std::string Utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// ICU's spaces that the file's one-byte separators and currency codes hold as plain spaces.
std::string PlainSpaces(std::string text) {
  // Both characters take several bytes in UTF-8 and cannot fit a one-byte separator. The search
  // restarts from the beginning after each replacement because the text has shrunk.
  for (const std::string space : {"\u00A0", "\u202F"}) {
    for (auto at = text.find(space); at != std::string::npos; at = text.find(space)) {
      text.replace(at, space.size(), " ");
    }
  }
  return text;
}

// Makes FormatSettings those of a locale block for the scope's lifetime.
class TSettingsScope {
 public:
  // Saves the global settings at construction. The destructor restores them even when a fatal
  // assertion leaves the test early.
  explicit TSettingsScope(const TFormatSettings& settings) : FSaved(FormatSettings) {
    FormatSettings = settings;
  }
  ~TSettingsScope() { FormatSettings = FSaved; }

 private:
  TFormatSettings FSaved;
};

struct TMoment {
  int Year, Month, Day, Hour, Minute, Second;
};

std::string IcuFormat(icu::DateFormat* owned, const TMoment& m) {
  // Takes ownership of the formatter that ICU's create functions return and deletes it on return.
  const std::unique_ptr<icu::DateFormat> format(owned);
  // TDateTime built from EncodeDate and EncodeTime carries no time zone. Formatting in GMT makes
  // ICU print the given fields unchanged.
  format->setTimeZone(*icu::TimeZone::getGMT());
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
      icu::TimeZone::getGMT()->clone(), icu::Locale::getRoot(), status));
  // Clearing drops every field of the current time, milliseconds included, so only the fields set
  // next count.
  calendar->clear();
  // ICU numbers months from 0, so March (3) is passed as 2.
  calendar->set(m.Year, m.Month - 1, m.Day, m.Hour, m.Minute, m.Second);
  icu::UnicodeString text;
  format->format(calendar->getTime(status), text);
  return PlainSpaces(Utf8(text));
}

TEST(CldrLocaleTest, AGermanBlockFormatsDatesAndNumbersAsIcuDoes) {
  // Whatever locales the system has: CLDR's data comes with ICU.
  const std::optional<TFormatSettings> german = CldrFormatSettings("de_DE.UTF-8");
  ASSERT_TRUE(german);
  // Name arrays count from 0: index 2 is March and day 0 is Sunday.
  EXPECT_EQ(german->LongMonthNames[2], "März");
  EXPECT_EQ(german->LongDayNames[0], "Sonntag");
  const TSettingsScope scope(*german);
  const icu::Locale de("de_DE");
  using icu::DateFormat;
  // The moments cover one-digit days and months, the last second of a year, and midnight.
  for (const TMoment& m : {TMoment{2024, 3, 5, 14, 7, 9}, TMoment{1999, 12, 31, 23, 59, 59},
                           TMoment{2001, 1, 1, 0, 0, 0}, TMoment{2026, 10, 24, 9, 30, 0}}) {
    const TDateTime value =
        EncodeDate(m.Year, m.Month, m.Day) + EncodeTime(m.Hour, m.Minute, m.Second, 0);
    EXPECT_EQ(FormatDateTime(german->ShortDateFormat, value),
              IcuFormat(DateFormat::createDateInstance(DateFormat::kShort, de), m));
    // A long date corresponds to ICU's full style and a long time to its medium style.
    EXPECT_EQ(FormatDateTime(german->LongDateFormat, value),
              IcuFormat(DateFormat::createDateInstance(DateFormat::kFull, de), m));
    EXPECT_EQ(FormatDateTime(german->ShortTimeFormat, value),
              IcuFormat(DateFormat::createTimeInstance(DateFormat::kShort, de), m));
    EXPECT_EQ(FormatDateTime(german->LongTimeFormat, value),
              IcuFormat(DateFormat::createTimeInstance(DateFormat::kMedium, de), m));
  }
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(de, status));
  // Two fraction digits match the digits argument of 2 given to FloatToStrF below.
  number->setMinimumFractionDigits(2);
  number->setMaximumFractionDigits(2);
  const std::unique_ptr<icu::NumberFormat> money(
      icu::NumberFormat::createCurrencyInstance(de, status));
  ASSERT_TRUE(U_SUCCESS(status));
  for (const double value : {1234567.891, -1234.5, 0.25, 1000.0, -0.5}) {
    icu::UnicodeString icuNumber, icuMoney;
    number->format(value, icuNumber);
    money->format(value, icuMoney);
    EXPECT_EQ(FloatToStrF(value, TFloatFormat::Number, 15, 2), PlainSpaces(Utf8(icuNumber)));
    EXPECT_EQ(CurrToStrF(value, TFloatFormat::Currency), PlainSpaces(Utf8(icuMoney)));
  }
}

TEST(CldrLocaleTest, ALocaleIcuDoesNotKnowHasNoBlock) {
  EXPECT_FALSE(CldrFormatSettings("xx_NOWHERE.UTF-8"));
  EXPECT_FALSE(CldrFormatSettings(""));
  // A language alone takes its most likely territory's currency.
  EXPECT_EQ(CldrFormatSettings("ru")->CurrencyString, "₽");
}

using CldrCommandTest = TToolTest;

TEST_F(CldrCommandTest, LocaleTakesCldrsBlockWhenTheSystemLacksTheLocale) {
  const std::string base = WriteLang("english.lng", FillSample);
  const TRun run = Run({"locale", base, "--from", "de_DE.UTF-8", "-o", File("german.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // When the system has the locale, its block is used and no message or comparison applies.
  if (!LocaleFormatSettings("de_DE.UTF-8")) {
    EXPECT_NE(run.Err.find("the system has no locale de_DE.UTF-8; the locale block comes from "
                           "ICU's CLDR data"),
              std::string::npos)
        << run.Err;
    TLangDocument expected("unused.lng");
    // The name without ".UTF-8" must give the same block. Comparing the JSON forms makes any
    // difference show as named fields.
    expected.CaptureLocale(*CldrFormatSettings("de_DE"));
    EXPECT_EQ(LocaleToJson(LoadLangFile(File("german.lng"))->Header(), TTextCodec()),
              LocaleToJson(expected.Header(), TTextCodec()));
  }
}

TEST_F(CldrCommandTest, APartialXLngLocaleTakesTheRestFromTheLanguagesCldrLocaleSayingSo) {
  const std::string base = WriteLang("english.lng", FillSample);
  // A PO file of the language whose X-Lng-Locale a translator wrote by hand.
  const auto writePo = [&](const std::string& language) {
    // A fatal assertion inside the lambda returns only from the lambda, and the test goes on.
    ASSERT_EQ(Run({"export-po", base, "-o", File("de.po"), "--language", language}).Code, 0);
    std::string po = ReadText(File("de.po"));
    // Inserts a header line before Content-Type. The escapes make the PO string's value the JSON
    // {"CurrencyString": "EUR"}.
    po.insert(po.find("\"Content-Type"),
              "\"X-Lng-Locale: {\\\"CurrencyString\\\": \\\"EUR\\\"}\\n\"\n");
    Write("de.po", po);
  };
  writePo("de");
  TRun run = Run({"import-po", base, File("de.po"), "-o", File("german.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // The fields missing from the hand-written block are named, then filled from CLDR's data for the
  // PO file's language.
  EXPECT_NE(run.Err.find("X-Lng-Locale lacks CurrencyFormat, NegCurrFormat"), std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("they come from ICU's CLDR data for de"), std::string::npos) << run.Err;
  {
    const auto german = LoadLangFile(File("german.lng"));
    // The value given by hand is kept; month names and the separator come from CLDR.
    EXPECT_EQ(german->Header().CurrencyString, "EUR");
    EXPECT_EQ(german->Header().LongMonthNames[0], "Januar");
    EXPECT_EQ(german->Header().DecimalSeparator, ',');
  }

  // A language ICU does not know keeps the base's fields, and says so.
  writePo("tlh");
  run = Run({"import-po", base, File("de.po"), "-o", File("klingon.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Err.find("they come from the base, since the PO file's Language (\"tlh\") names "
                         "no language ICU knows"),
            std::string::npos)
      << run.Err;
  const auto klingon = LoadLangFile(File("klingon.lng"));
  EXPECT_EQ(klingon->Header().CurrencyString, "EUR");
  EXPECT_EQ(klingon->Header().LongMonthNames, LoadLangFile(base)->Header().LongMonthNames);
}

}  // namespace
}  // namespace vessa::lngtool::test
