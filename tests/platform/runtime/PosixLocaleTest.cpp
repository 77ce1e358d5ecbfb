/*
 * Checks the helpers that turn POSIX locale data into TFormatSettings values. The monetary fields
 * become the currency placement codes, kUnspecified in any input giving code 0. One-byte
 * separators are taken from multibyte strings. strftime-style date and time patterns become short
 * and long formats, date and time separators and a clock style. One test formats a date both
 * through FormatDateTime, with a converted pattern, and through strftime with the original, and
 * expects the same text.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/runtime/FormatDateTime.h"
#include "platform/runtime/PosixLocale.h"
#include "tests/platform/runtime/FormatSettingsFixture.h"

namespace vessa {
namespace {

// Precedes 1 puts the symbol first. Space 1 and 2 give the same code, so only whether a space
// exists matters.
TEST(PosixLocaleTest, CurrencyPlacementCodes) {
  const struct {
    int Precedes, Space, Code;
  } cases[] = {{1, 0, 0},
               {0, 0, 1},
               {1, 1, 2},
               {0, 1, 3},
               {1, 2, 2},
               {0, 2, 3},
               {kUnspecified, 1, 0},
               {1, kUnspecified, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CurrencyFormatCode(c.Precedes, c.Space), c.Code) << c.Precedes << " " << c.Space;
  }
}

// The column index splits into precedes (columns 0 and 1) and space (odd columns). The table's
// rows follow the meaning of the sign position.
TEST(PosixLocaleTest, NegativeCurrencyCodes) {
  // Rows: sign position 0 to 4 (parentheses, before all, after all, before the symbol, after
  // the symbol); columns: symbol first without and with a space, symbol last without and with.
  const int codes[5][4] = {
      {0, 14, 4, 15}, {1, 9, 5, 8}, {3, 11, 7, 10}, {1, 9, 6, 13}, {2, 12, 7, 10}};
  for (int sign = 0; sign < 5; ++sign) {
    for (int column = 0; column < 4; ++column) {
      const int precedes = column < 2 ? 1 : 0;
      const int space = column % 2;
      EXPECT_EQ(NegCurrFormatCode(precedes, space, sign), codes[sign][column])
          << "sign " << sign << " precedes " << precedes << " space " << space;
      // Space 2 must give the same code as space 1 in every row.
      if (space == 1) {
        EXPECT_EQ(NegCurrFormatCode(precedes, 2, sign), codes[sign][column]);
      }
    }
  }
  // An unspecified value in any of the three inputs gives code 0, the parenthesised form.
  EXPECT_EQ(NegCurrFormatCode(kUnspecified, 0, 1), 0);
  EXPECT_EQ(NegCurrFormatCode(0, kUnspecified, 1), 0);
  EXPECT_EQ(NegCurrFormatCode(0, 1, kUnspecified), 0);
}

// A one-byte separator is kept, and the two no-break spaces become a plain space. Anything else
// falls back to the given default: empty, two characters, other multibyte text or a cut-off UTF-8
// sequence.
TEST(PosixLocaleTest, SeparatorsAreOneByte) {
  const struct {
    const char* Item;
    char Expected;
  } cases[] = {
      {",", ','},        {".", '.'},
      {"", '#'},         {"\u202F", ' '},  // narrow no-break space
      {"\u00A0", ' '},                     // no-break space
      {"\u2019", '#'},                     // apostrophe, not a space
      {"..", '#'},       {"\u202F\u202F", '#'},
      {"\xE2\x80", '#'},
  };
  for (const auto& c : cases) EXPECT_EQ(SeparatorChar(c.Item, '#'), c.Expected) << c.Item;
}

// The found separator in the short format becomes '/', so "%d.%m.%Y" gives "dd/mm/yyyy". Literal
// text is quoted and "%%" becomes '%'. The long format's order follows whether day, year or month
// comes first; the last four cases get the default long format.
TEST(PosixLocaleTest, DatePatternsConvert) {
  const struct {
    const char* Pattern;
    char Separator;
    const char* Short;
    const char* Long;
  } cases[] = {
      {"%m/%d/%y", '/', "mm/dd/yy", "dddd, mmmm d, yyyy"},
      {"%d.%m.%Y", '.', "dd/mm/yyyy", "dddd, d mmmm yyyy"},
      {"%F", '-', "yyyy/mm/dd", "dddd, yyyy mmmm d"},
      {"%D", '/', "mm/dd/yy", "dddd, mmmm d, yyyy"},
      {"%-d.%-m.%Y", '.', "d/m/yyyy", "dddd, d mmmm yyyy"},
      {"%e %b %Y", ' ', "d/mmm/yyyy", "dddd, d mmmm yyyy"},
      {"%Y. %m. %d.", '/', "yyyy. mm. dd.", "dddd, yyyy mmmm d"},
      {"%Y年%m月%d日", '/', "yyyy\"年\"mm\"月\"dd\"日\"", "dddd, yyyy mmmm d"},
      {"%A%d de %B", '/', "dddd''dd\" de \"mmmm", "mmmm d, yyyy"},
      {"%a %Ey", ' ', "ddd/yy", "mmmm d, yyyy"},
      {"%d/%m 100%%", '/', "dd/mm 100%", "mmmm d, yyyy"},
      {"", '/', "", "mmmm d, yyyy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern);
    EXPECT_EQ(DateSeparatorOf(c.Pattern), c.Separator);
    EXPECT_EQ(ShortDateFormatOf(c.Pattern, c.Separator), c.Short);
    EXPECT_EQ(LongDateFormatOf(c.Pattern), c.Long);
  }
}

using PosixLocaleFormatTest = FormatSettingsFixture;

// A converted pattern formats a date as strftime formats it with the original pattern.
TEST_F(PosixLocaleFormatTest, ConvertedDatePatternsFormatAsStrftimeDoes) {
  // strftime does not work out the weekday from the date, so tm_wday is set by hand: 5 March 2024
  // is a Tuesday, 2 counting from Sunday. tm_year counts from 1900 and tm_mon from 0.
  const char* const patterns[] = {"%m/%d/%y", "%d.%m.%Y", "%F",   "%Y年%m月%d日", "%A, %d %B %Y",
                                  "%a%d%b",   "%y:%m",    "'%d'", "%Y. %m. %d."};
  std::tm date{};
  date.tm_year = 2024 - 1900;
  date.tm_mon = 2;
  date.tm_mday = 5;
  date.tm_wday = 2;
  for (const char* pattern : patterns) {
    SCOPED_TRACE(pattern);
    char expected[64];
    // strftime returns 0 when the text does not fit, which would make the comparison meaningless.
    ASSERT_GT(std::strftime(expected, sizeof expected, pattern, &date), 0u);
    FormatSettings.DateSeparator = DateSeparatorOf(pattern);
    const std::string format = ShortDateFormatOf(pattern, FormatSettings.DateSeparator);
    EXPECT_EQ(FormatDateTime(format, EncodeDate(2024, 3, 5)), expected) << format;
  }
}

// "%r" gives a 12-hour clock whether or not an AM/PM pattern is given. "%l" and "%-I" give the
// unpadded "h". A separator of several characters (" h ") falls back to ':', but a single one such
// as 'h' is kept. An empty pattern gives the default 12-hour formats.
TEST(PosixLocaleTest, TimePatternsGiveClockAndSeparator) {
  const struct {
    const char* Pattern;
    const char* AmPmPattern;
    const char* Short;
    const char* Long;
    char Separator;
  } cases[] = {
      {"%H:%M:%S", "", "hh:mm", "hh:mm:ss", ':'},
      {"%T", "", "hh:mm", "hh:mm:ss", ':'},
      {"%r", "%I:%M:%S %p", "hh:mm AMPM", "hh:mm:ss AMPM", ':'},
      {"%r", "", "hh:mm AMPM", "hh:mm:ss AMPM", ':'},
      {"%l:%M %p", "", "h:mm AMPM", "h:mm:ss AMPM", ':'},
      {"%-I:%M %p", "", "h:mm AMPM", "h:mm:ss AMPM", ':'},
      {"%k.%M", "", "h:mm", "h:mm:ss", '.'},
      {"%H h %M", "", "hh:mm", "hh:mm:ss", ':'},
      {"%Hh%M", "", "hh:mm", "hh:mm:ss", 'h'},
      {"", "", "h:mm AMPM", "h:mm:ss AMPM", ':'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern);
    const TClockStyle clock = ClockStyleOf(c.Pattern, c.AmPmPattern);
    EXPECT_EQ(TimeFormatOf(clock, false), c.Short);
    EXPECT_EQ(TimeFormatOf(clock, true), c.Long);
    EXPECT_EQ(TimeSeparatorOf(c.Pattern, c.AmPmPattern), c.Separator);
  }
}

}  // namespace
}  // namespace vessa
