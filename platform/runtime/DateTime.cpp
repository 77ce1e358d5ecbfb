/*
 * Converts between TDateTime values and calendar dates and times. Encoding turns a date into a day
 * count through DaysFromCivil, moved from 1970-01-01 to 1899-12-30 by kEpochOffset, and turns a
 * time into a fraction of a day. Decoding first passes the value through ToTimeStamp, which checks
 * it and splits it into a whole day and milliseconds; CivilFromDays or plain division then
 * recovers the parts. Invalid input raises EConvertError throughout.
 */
#include "platform/runtime/DateTime.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime/Exceptions.h"

namespace vessa {

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// 1899-12-30, day 0 of TDateTime, counted from 1970-01-01.
constexpr std::int64_t kEpochOffset = -25'569;
constexpr std::int64_t kFirstDay = -693'593;  // 0001-01-01
constexpr std::int64_t kLastDay = 2'958'465;  // 9999-12-31

// A value split into a day and the milliseconds since that day's midnight.
struct TTimeStamp {
  std::int64_t Day;
  std::int64_t Millisecond;
};

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Counting years from March puts the leap day at the end of a year. Trace 1970-01-01: year
  // becomes 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, so era * 146097 +
  // dayOfEra is 719468 and the result is 0.
  year -= month <= 2 ? 1 : 0;
  // Subtracting 399 makes the division round down for negative years, so year -1 falls in era -1,
  // not era 0.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + static_cast<std::int64_t>(dayOfEra) - 719'468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146'097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // Months are counted from March, so January and February belong to the next civil year.
  year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

[[noreturn]] void InvalidDateTime(TDateTime value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
}

TTimeStamp ToTimeStamp(TDateTime value) {
  // Checked before rounding, so that no huge or undefined number reaches the integer range.
  if (!(std::fabs(value) < 1e7)) InvalidDateTime(value);
  // The check above also rejects NaN, since every comparison with NaN is false.
  const std::int64_t total = std::llround(value * kMillisecondsPerDay);
  // Division truncates toward zero and the remainder is taken of the magnitude, which gives the
  // header's convention: -1.25 gives total -108000000, Day -1 and Millisecond 21600000, that is
  // 06:00.
  const TTimeStamp stamp{total / kMillisecondsPerDay, std::abs(total) % kMillisecondsPerDay};
  if (stamp.Day < kFirstDay || stamp.Day > kLastDay) InvalidDateTime(value);
  return stamp;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw EConvertError("Invalid argument to date encode");
  }
  // Subtracting the negative offset adds 25569 days, so 1899-12-30 gives 0 and 1970-01-01 gives
  // 25569.
  return static_cast<TDateTime>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    throw EConvertError("Invalid argument to time encode");
  }
  // The total is at most 86399999, so the int arithmetic does not overflow before it is widened.
  const std::int64_t total = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<TDateTime>(total) / kMillisecondsPerDay;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  CivilFromDays(ToTimeStamp(value).Day + kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  std::int64_t rest = ToTimeStamp(value).Millisecond;
  millisecond = static_cast<int>(rest % 1000);
  rest /= 1000;
  second = static_cast<int>(rest % 60);
  rest /= 60;
  minute = static_cast<int>(rest % 60);
  hour = static_cast<int>(rest / 60);
}

int DayOfWeek(TDateTime value) {
  // Day 0, 1899-12-30, was a Saturday.
  const std::int64_t day = ToTimeStamp(value).Day;
  // Adding 7 lifts the negative remainders of days before 1899-12-30 into range. Day 0 gives (0 +
  // 13) % 7 + 1 = 7, Saturday, and day -1 gives 6, Friday.
  return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

TDateTime Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // Seconds are capped at 59 because localtime_r can report a leap second as 60, which EncodeTime
  // refuses.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                    static_cast<int>(now.tv_nsec / 1'000'000));
}

}  // namespace vessa
