#pragma once

// The run time's process-wide formatting settings: currency, numbers, dates, times, month
// and day names. Every formatting routine reads them, so a change is seen by all later
// formatting in the process. One thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vessa {

struct TFormatSettings {
  std::string CurrencyString;
  std::uint8_t CurrencyFormat = 0;  // placement of the symbol in positive amounts, 0 to 3
  std::uint8_t NegCurrFormat = 0;   // form of negative amounts, 0 to 15
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  std::uint8_t CurrencyDecimals = 0;
  char DateSeparator = '/';
  std::string ShortDateFormat = "m/d/yy";
  std::string LongDateFormat = "mmmm d, yyyy";
  char TimeSeparator = ':';
  std::string TimeAMString = "am";
  std::string TimePMString = "pm";
  std::string ShortTimeFormat = "h:mm AMPM";
  std::string LongTimeFormat = "h:mm:ss AMPM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

  friend bool operator==(const TFormatSettings&, const TFormatSettings&) = default;
};

// The settings every formatting routine reads. The run time fills them from the system's
// regional settings at start-up.
extern TFormatSettings FormatSettings;

// The system's regional settings: on Linux the POSIX locale of the environment (LC_ALL,
// LC_NUMERIC, LC_MONETARY, LC_TIME, LANG), read without changing the process's locale.
// An item the locale lacks takes its default value (the values above); so does every item
// of a category whose locale is C or POSIX, which has no regional settings, and every item
// when the environment names a locale that the system does not have. Month names are the
// names a month has on its own (the Russian nominative "Январь", not the "января" of a date) where
// the locale has both.
TFormatSettings SystemFormatSettings();

// The regional settings of the system locale `name` (such as "ru_RU.UTF-8"), read as
// SystemFormatSettings reads the environment's; nothing when the system lacks that locale.
std::optional<TFormatSettings> LocaleFormatSettings(const std::string& name);

// Reloads every member of FormatSettings from the system's regional settings, as the run
// time does at start-up.
void GetFormatSettings();

// Reloads the fourteen currency, number, date and time members (CurrencyString to
// LongTimeFormat) from the system's regional settings; the month and day names keep their
// values.
void GetRegionalFormats();

}  // namespace vessa
