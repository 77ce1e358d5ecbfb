#pragma once

// A language file's locale block from ICU's copy of the CLDR locale data, for a locale the
// build machine's system lacks: month and day names, ICU's date and time patterns in the
// framework's pattern letters, separators, the currency and where its symbol goes.
//
// The file cannot say everything CLDR says; what is chosen instead:
// - a separator is one byte: a space-like character (U+00A0, U+202F) becomes a plain space,
//   any other character of more than one byte keeps the framework's default;
// - pattern letters the framework lacks (era, time zone, quarter, week, day of year) are left
//   out; day periods ("in the morning") become the am/pm marker;
// - months are the names a month has on its own (Russian "январь", not the "января" of a
//   date), as the system's locales give them;
// - the currency codes know four placements of the symbol and one kind of space;
// - the long date is CLDR's full date, the short time its short time and the long time its
//   medium time.

#include <optional>
#include <string>

#include "platform/runtime/FormatSettings.h"

namespace vessa::lngtool {

// The settings of the locale `name` ("de_DE.UTF-8", "de_DE", "de"; an encoding or modifier is
// ignored), or nothing when ICU has no data for its language. A locale without a territory
// takes the language's most likely one for its currency.
std::optional<TFormatSettings> CldrFormatSettings(const std::string& name);

}  // namespace vessa::lngtool
