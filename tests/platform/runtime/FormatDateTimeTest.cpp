/*
 * Tests FormatDateTime against a fixed afternoon under format settings that some tests change.
 * Pattern letters match in any case, and m right after an hour means minutes. An am/pm specifier
 * puts the hours before it on the 12-hour clock and is printed in the case written. Quoted text is
 * copied without its quotes. The composite patterns expand the settings' formats only one level
 * deep, and values outside the calendar raise EConvertError.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/FormatDateTime.h"
#include "tests/platform/runtime/FormatSettingsFixture.h"

namespace vessa {
namespace {

struct TPatternCase {
  const char* Format;
  const char* Expected;
};

class FormatDateTimeTest : public FormatSettingsFixture {
 protected:
  // Tuesday, 5 March 2024, 14:07:09.045.
  const TDateTime FAfternoon = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
};

TEST_F(FormatDateTimeTest, PatternLettersUnderTheDefaultSettings) {
  // ddddd is the short date format and dddddd the long one. t and tt are the short and long time
  // formats. c, like the empty format, gives the date followed by the long time.
  const TPatternCase cases[] = {
      {"d", "5"},
      {"dd", "05"},
      {"ddd", "Tue"},
      {"dddd", "Tuesday"},
      {"ddddd", "3/5/24"},
      {"dddddd", "March 5, 2024"},
      {"m", "3"},
      {"mm", "03"},
      {"mmm", "Mar"},
      {"mmmm", "March"},
      {"yy", "24"},
      {"yyyy", "2024"},
      {"h", "14"},
      {"hh", "14"},
      {"n", "7"},
      {"nn", "07"},
      {"s", "9"},
      {"ss", "09"},
      {"z", "45"},
      {"zzz", "045"},
      {"t", "2:07 pm"},
      {"tt", "2:07:09 pm"},
      {"c", "3/5/24 2:07:09 pm"},
      {"", "3/5/24 2:07:09 pm"},
      // Pattern letters in any case.
      {"DD.MM.YYYY HH:NN", "05.03.2024 14:07"},
      {"Dddd, MMMM d", "Tuesday, March 5"},
      // m after h is the minute, also across other characters and quoted text; any other
      // letter in between makes it the month again.
      {"h:m", "14:7"},
      {"hh:mm:ss", "14:07:09"},
      {"hh 'o''clock' mm", "14 oclock 07"},
      {"hh dd mm", "14 05 03"},
      {"mm/dd hh:nn", "03/05 14:07"},
      // The 12-hour clock and its specifiers, in the case written.
      {"h am/pm", "2 pm"},
      {"h AM/PM", "2 PM"},
      {"hh Am/Pm", "02 Pm"},
      {"h a/p", "2 p"},
      {"h A/P", "2 P"},
      {"h ampm", "2 pm"},
      {"am/pm h", "pm 14"},  // an hour before its specifier keeps the 24-hour clock
      // Quoted text and other characters as they stand.
      {"'dd' dd \"mm\"", "dd 05 mm"},
      {"yyyy'unclosed", "2024unclosed"},
      {"[d] #q", "[5] #q"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.Format, FAfternoon), c.Expected) << "format " << c.Format;
  }
}

TEST_F(FormatDateTimeTest, TwelveHourClockAroundMidnightAndNoon) {
  // Hour 0 shows as 12 am and hour 12 as 12 pm. The appended hh is formatted in a separate call
  // without a specifier, so it stays on the 24-hour clock.
  const struct {
    int Hour;
    const char* Expected;
  } cases[] = {{0, "12:00 am 00"}, {11, "11:00 am 11"}, {12, "12:00 pm 12"}, {23, "11:00 pm 23"}};
  for (const auto& c : cases) {
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(c.Hour, 0, 0, 0);
    EXPECT_EQ(FormatDateTime("h:nn ampm", value) + FormatDateTime(" hh", value), c.Expected);
  }
}

TEST_F(FormatDateTimeTest, MidnightShowsTheDateAlone) {
  // At exactly midnight c leaves the time out; one millisecond later the time is shown.
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "3/5/24");
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 0, 1)),
            "3/5/24 12:00:00 am");
}

TEST_F(FormatDateTimeTest, SeparatorsNamesAndPatternsComeFromTheSettings) {
  // Index 2 is Tuesday in ShortDayNames and March in LongMonthNames, so the day names start from
  // Sunday at 0 and the month names from January at 0.
  FormatSettings.DateSeparator = '-';
  FormatSettings.TimeSeparator = '.';
  FormatSettings.ShortDayNames[2] = "Di";
  FormatSettings.LongMonthNames[2] = "März";
  FormatSettings.ShortDateFormat = "yyyy/mm/dd";
  FormatSettings.LongTimeFormat = "hh:nn:ss";
  FormatSettings.TimePMString = "nachm.";
  // The "/" and ":" in a pattern are replaced by the settings' date and time separators, so
  // "d/mmmm" gives "5-März".
  EXPECT_EQ(FormatDateTime("ddd d/mmmm", FAfternoon), "Di 5-März");
  EXPECT_EQ(FormatDateTime("c", FAfternoon), "2024-03-05 14.07.09");
  EXPECT_EQ(FormatDateTime("h ampm", FAfternoon), "2 nachm.");
}

TEST_F(FormatDateTimeTest, PatternsThatNameThemselvesStopAfterOneLevel) {
  // ddddd inside the short date format, and tt inside the long time format, expand to nothing
  // instead of recursing, so only the brackets remain.
  FormatSettings.ShortDateFormat = "[ddddd]";
  FormatSettings.LongTimeFormat = "<tt>";
  EXPECT_EQ(FormatDateTime("ddddd", FAfternoon), "[]");
  EXPECT_EQ(FormatDateTime("c", FAfternoon), "[] <>");
}

TEST_F(FormatDateTimeTest, ValuesOutsideTheCalendarRaise) {
  EXPECT_THROW(FormatDateTime("c", std::numeric_limits<double>::quiet_NaN()), EConvertError);
  // 1e12 days lies past year 9999.
  EXPECT_THROW(FormatDateTime("yyyy", 1e12), EConvertError);
  // Year 1 is padded with zeros to four digits.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(1, 1, 1)), "0001-01-01");
}

}  // namespace
}  // namespace vessa
