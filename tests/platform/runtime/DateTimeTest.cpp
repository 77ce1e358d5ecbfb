/*
 * Tests the date-time serial, which counts days from 30 December 1899 as day zero and holds the
 * time of day as the fraction. It covers encoding and decoding across years 1 to 9999, weekdays,
 * and millisecond rounding that rolls into the next day. It also covers negative serials whose
 * fraction still counts forward from midnight. Invalid parts and serials outside the calendar
 * raise EConvertError, and Now is checked against the system clock.
 */
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <limits>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exceptions.h"

namespace vessa {
namespace {

struct TDateCase {
  int Year, Month, Day;
  double Serial;
  int Weekday;  // 1 = Sunday
};

TEST(DateTimeTest, DatesEncodeToTheFrameworkSerialAndBack) {
  // With 30 December 1899 as day 0, 1 January 1900 is 2. January has 31 days and 1900 has no 29
  // February, so 1 March 1900 is 2 + 31 + 28 = 61.
  const TDateCase cases[] = {
      {1899, 12, 30, 0, 7},   {1899, 12, 29, -1, 6},  {1900, 1, 1, 2, 2},
      {1900, 3, 1, 61, 5},    {2000, 1, 1, 36526, 7}, {2000, 2, 29, 36585, 3},
      {2024, 3, 5, 45356, 3}, {1, 1, 1, -693593, 2},  {9999, 12, 31, 2958465, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
    const TDateTime value = EncodeDate(c.Year, c.Month, c.Day);
    EXPECT_EQ(value, c.Serial);
    int year, month, day;
    DecodeDate(value, year, month, day);
    EXPECT_EQ(year, c.Year);
    EXPECT_EQ(month, c.Month);
    EXPECT_EQ(day, c.Day);
    EXPECT_EQ(DayOfWeek(value), c.Weekday);
  }
}

TEST(DateTimeTest, TimesEncodeAsFractionsAndDecodeToTheMillisecond) {
  // The time part is (14*3600000 + 7*60000 + 9000 + 45) / 86400000 of a day.
  const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
  int hour, minute, second, millisecond;
  DecodeTime(value, hour, minute, second, millisecond);
  EXPECT_EQ(hour, 14);
  EXPECT_EQ(minute, 7);
  EXPECT_EQ(second, 9);
  EXPECT_EQ(millisecond, 45);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), (86'400'000.0 - 1) / 86'400'000.0);
}

TEST(DateTimeTest, ATimeThatRoundsToMidnightBelongsToTheNextDay) {
  // A time 0.4 ms before midnight rounds up to a whole day. Both decoders round the same way, so
  // the date becomes 1 January and the time 00:00:00.000.
  const TDateTime value = EncodeDate(2023, 12, 31) + (86'400'000.0 - 0.4) / 86'400'000.0;
  int year, month, day, hour, minute, second, millisecond;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 1);
  // All four parts are non-negative, so a zero sum means each of them is zero.
  EXPECT_EQ(hour + minute + second + millisecond, 0);
}

TEST(DateTimeTest, BeforeDayZeroTheFractionStillCountsFromMidnight) {
  int year, month, day, hour, minute, second, millisecond;
  // -1.25 is day -1, 29 December 1899, at 0.25 of a day: 06:00, not 18:00 of the day before.
  DecodeDate(-1.25, year, month, day);
  DecodeTime(-1.25, hour, minute, second, millisecond);
  EXPECT_EQ(day, 29);
  EXPECT_EQ(hour, 6);
  EXPECT_EQ(DayOfWeek(-1.25), 6);
}

TEST(DateTimeTest, InvalidPartsRaiseConvertErrors) {
  struct TCase {
    int A, B, C;
  };
  // The cases are 29 February of a non-leap year, month 13, 31 April, years 0 and 10000, and day
  // 0.
  for (const TCase& c : {TCase{2023, 2, 29}, TCase{2024, 13, 1}, TCase{2024, 4, 31}, TCase{0, 1, 1},
                         TCase{10000, 1, 1}, TCase{2024, 1, 0}}) {
    try {
      EncodeDate(c.A, c.B, c.C);
      ADD_FAILURE() << c.A << "-" << c.B << "-" << c.C << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
  }
  EXPECT_EQ(EncodeDate(1900, 2, 28) + 1, EncodeDate(1900, 3, 1));  // 1900 was no leap year
  // Hour 24, minute 60, second 60, millisecond 1000 and hour -1 each lie just outside their
  // ranges.
  for (const auto& t : {std::array{24, 0, 0, 0}, std::array{0, 60, 0, 0}, std::array{0, 0, 60, 0},
                        std::array{0, 0, 0, 1000}, std::array{-1, 0, 0, 0}}) {
    EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
  }
}

TEST(DateTimeTest, ValuesOutsideTheCalendarCannotBeDecoded) {
  int year, month, day;
  for (const double value :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        2958466.0, -693594.0, 1e300}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(DecodeDate(value, year, month, day), EConvertError);
  }
}

TEST(DateTimeTest, NowIsToday) {
  const TDateTime now = Now();
  // 25569 is the serial of 1 January 1970, so Unix seconds divided by 86400, plus 25569, give the
  // UTC serial.
  const double unixDays = static_cast<double>(std::time(nullptr)) / 86'400 + 25'569;
  // Local time differs from UTC by at most 14 hours.
  EXPECT_NEAR(now, unixDays, 15.0 / 24);
}

}  // namespace
}  // namespace vessa
