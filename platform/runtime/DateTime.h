#pragma once

// Dates and times as the framework counts them: a TDateTime is a number of days since
// 1899-12-30, and its fraction is the time of day. For days before 1899-12-30 the whole part
// is negative and the fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
// Valid values lie between 0001-01-01 and 9999-12-31.

namespace vessa {

using TDateTime = double;

// The date alone, at midnight; raises EConvertError ("Invalid argument to date encode") for a
// day that does not exist or a year outside 1 to 9999.
TDateTime EncodeDate(int year, int month, int day);
// The time of day alone, as a fraction; raises EConvertError ("Invalid argument to time
// encode") outside 0:00:00.000 to 23:59:59.999.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

// The parts of a value, taken to the nearest millisecond, so a time that rounds up to
// midnight belongs to the next day. Both raise EConvertError for a value outside the valid
// range or not a number.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// The day of the week, 1 = Sunday to 7 = Saturday.
int DayOfWeek(TDateTime value);

// The present local date and time, to the millisecond.
TDateTime Now();

}  // namespace vessa
