#pragma once

// Dates and times as text, after the pattern letters of the framework and the formatting
// settings (platform/runtime/FormatSettings.h) as they are at the call.

#include <string>
#include <string_view>

#include "platform/runtime/DateTime.h"

namespace vessa {

// Formats `value` after `format`. Pattern letters, in any case:
//   c       the short date, then a space and the long time unless the time is midnight
//   d dd    the day, without and with a leading zero; ddd, dddd the short and long day name;
//           ddddd the ShortDateFormat, dddddd the LongDateFormat
//   m mm    the month, without and with a leading zero; mmm, mmmm the short and long month
//           name; directly after h or hh (letters between count, other characters do not)
//           m and mm are the minutes
//   yy yyyy the year in two and four digits
//   h hh    the hour, without and with a leading zero; a 12-hour clock when an am/pm
//           specifier follows in the same pattern
//   n nn, s ss  minutes and seconds, without and with a leading zero
//   z zzz   milliseconds, without leading zeros and in three digits
//   t tt    the ShortTimeFormat and the LongTimeFormat
//   am/pm a/p  "am"/"pm" or "a"/"p" in the case written; ampm the TimeAMString or TimePMString
//   /  :    the DateSeparator and the TimeSeparator
// Text in '...' or "..." and every other character is copied as it stands. An empty format
// formats as "c". A pattern reached through ddddd, dddddd, c, t or tt may itself name one
// more such pattern, no deeper. Raises EConvertError for a value outside the valid range.
std::string FormatDateTime(std::string_view format, TDateTime value);

}  // namespace vessa
