/*
 * Formats a TDateTime as text in one pass over a pattern. TDateTimeWriter decodes the value once
 * on construction, so an invalid value raises before any text is written. Append then walks the
 * pattern: it copies quoted text and separators, writes am/pm specifiers and turns each run of one
 * letter into a field. Patterns named by c, ddddd, dddddd, t and tt are appended by recursion one
 * level deeper, and Result moves the collected text out.
 */
#include "platform/runtime/FormatDateTime.h"

#include "platform/runtime/FormatSettings.h"

namespace vessa {

namespace {

// How many patterns may nest: the format itself and one pattern that it names.
constexpr int kMaxLevel = 2;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  // Callers pass at below text.size(), so the subtraction cannot wrap.
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[at + i]) != Upper(prefix[i])) return false;
  }
  return true;
}

// The position after the quoted text that starts at `at`; an unclosed quote runs to the end.
std::size_t SkipQuoted(std::string_view format, std::size_t at) {
  // Only the opening quote character closes the quote, so a double quote inside '...' is copied.
  const std::size_t close = format.find(format[at], at + 1);
  return close == std::string_view::npos ? format.size() : close + 1;
}

// Which of the am/pm specifiers starts at `at`, as its length (5 am/pm, 3 a/p, 4 ampm), or 0.
std::size_t AmPmLength(std::string_view format, std::size_t at) {
  if (StartsWithNoCase(format, at, "am/pm")) return 5;
  if (StartsWithNoCase(format, at, "a/p")) return 3;
  if (StartsWithNoCase(format, at, "ampm")) return 4;
  return 0;
}

// An hour uses the 12-hour clock when an am/pm specifier follows it in the same pattern.
bool AmPmFollows(std::string_view format, std::size_t from) {
  // Quoted text is skipped, so an am/pm inside quotes does not switch the hour. Any specifier
  // later in the pattern does switch it, however far away it is.
  for (std::size_t i = from; i < format.size();) {
    if (format[i] == '\'' || format[i] == '"') {
      i = SkipQuoted(format, i);
    } else if (AmPmLength(format, i) != 0) {
      return true;
    } else {
      ++i;
    }
  }
  return false;
}

std::string Padded(int number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

class TDateTimeWriter {
 public:
  explicit TDateTimeWriter(TDateTime value) {
    DecodeDate(value, FYear, FMonth, FDay);
    DecodeTime(value, FHour, FMinute, FSecond, FMillisecond);
    FDayOfWeek = DayOfWeek(value);
  }

  std::string Result() && { return std::move(FText); }

  void Append(std::string_view format, int level) {
    // Level 0 is the format given and level 1 is a pattern it names. Whatever that pattern names
    // arrives at level 2 and adds nothing.
    if (level >= kMaxLevel) return;
    // Only letter runs and am/pm change this; separators and quoted text leave it as it is. So in
    // "hh:mm" the mm are minutes, while after am/pm an m is the month again.
    char lastLetter = '\0';
    std::size_t i = 0;
    while (i < format.size()) {
      const char c = format[i];
      if (c == '\'' || c == '"') {
        i = AppendQuoted(format, i);
        continue;
      }
      if (!IsLetter(c)) {
        AppendSeparatorOrChar(c);
        ++i;
        continue;
      }
      if (const std::size_t amPm = AmPmLength(format, i); amPm != 0) {
        AppendAmPm(format.substr(i, amPm));
        lastLetter = 'A';
        i += amPm;
        continue;
      }
      // A run is counted without regard to case, so "Dd" is a day of two digits.
      std::size_t count = 1;
      while (i + count < format.size() && Upper(format[i + count]) == Upper(c)) ++count;
      char letter = Upper(c);
      if (letter == 'M' && lastLetter == 'H') letter = 'N';
      const bool twelveHour = letter == 'H' && AmPmFollows(format, i + count);
      AppendPattern(letter, format.substr(i, count), twelveHour, level);
      lastLetter = letter;
      i += count;
    }
  }

 private:
  // Copies the text of the quotation that starts at `at`; gives the position after it.
  std::size_t AppendQuoted(std::string_view format, std::size_t at) {
    const std::size_t end = SkipQuoted(format, at);
    // An unclosed quote copies to the end. For "'ab" the last character is not the quote, so "ab"
    // is copied; "''" copies nothing.
    const bool closed = end - at >= 2 && format[end - 1] == format[at];
    FText.append(format.substr(at + 1, end - at - 1 - (closed ? 1 : 0)));
    return end;
  }

  void AppendSeparatorOrChar(char c) {
    if (c == '/') {
      // Separators are read from FormatSettings on each call, so a change to them shows in the
      // next text.
      FText += FormatSettings.DateSeparator;
    } else if (c == ':') {
      FText += FormatSettings.TimeSeparator;
    } else {
      FText += c;
    }
  }

  void AppendAmPm(std::string_view specifier) {
    const bool morning = FHour < 12;
    switch (specifier.size()) {
      case 5:
        // The letters come from the specifier itself, so "AM/PM" writes "AM" or "PM".
        FText.append(specifier.substr(morning ? 0 : 3, 2));
        break;
      case 3:
        FText += specifier[morning ? 0 : 2];
        break;
      default:
        FText += morning ? FormatSettings.TimeAMString : FormatSettings.TimePMString;
        break;
    }
  }

  int ClockHour(bool twelveHour) const {
    if (!twelveHour) return FHour;
    // Hour 0 shows as 12, and hour 13 shows as 1.
    const int hour = FHour % 12;
    return hour == 0 ? 12 : hour;
  }

  void AppendPattern(char letter, std::string_view run, bool twelveHour, int level) {
    const std::size_t count = run.size();
    // Runs longer than two letters still pad to two digits.
    const std::size_t width = count == 1 ? 1 : 2;
    switch (letter) {
      case 'C':
        Append(FormatSettings.ShortDateFormat, level + 1);
        // The count is ignored, so cc writes the same as c.
        if (FHour != 0 || FMinute != 0 || FSecond != 0 || FMillisecond != 0) {
          FText += ' ';
          Append(FormatSettings.LongTimeFormat, level + 1);
        }
        break;
      case 'D':
        AppendDay(count, level);
        break;
      case 'M':
        AppendMonth(count);
        break;
      case 'Y':
        // The year 2024 gives "24" for y or yy and "2024" for three or more letters.
        FText += count <= 2 ? Padded(FYear % 100, 2) : Padded(FYear, 4);
        break;
      case 'H':
        FText += Padded(ClockHour(twelveHour), width);
        break;
      case 'N':
        FText += Padded(FMinute, width);
        break;
      case 'S':
        FText += Padded(FSecond, width);
        break;
      case 'Z':
        FText += Padded(FMillisecond, count == 1 ? 1 : 3);
        break;
      case 'T':
        Append(count == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat,
               level + 1);
        break;
      default:
        // Letters with no meaning are copied as written.
        FText.append(run);
        break;
    }
  }

  void AppendDay(std::size_t count, int level) {
    switch (count) {
      case 1:
      case 2:
        FText += Padded(FDay, count);
        break;
      case 3:
        // DayOfWeek is 1 to 7, so the index is 0 to 6.
        FText += FormatSettings.ShortDayNames[FDayOfWeek - 1];
        break;
      case 4:
        FText += FormatSettings.LongDayNames[FDayOfWeek - 1];
        break;
      case 5:
        Append(FormatSettings.ShortDateFormat, level + 1);
        break;
      default:
        Append(FormatSettings.LongDateFormat, level + 1);
        break;
    }
  }

  void AppendMonth(std::size_t count) {
    switch (count) {
      case 1:
      case 2:
        FText += Padded(FMonth, count);
        break;
      case 3:
        FText += FormatSettings.ShortMonthNames[FMonth - 1];
        break;
      default:
        FText += FormatSettings.LongMonthNames[FMonth - 1];
        break;
    }
  }

  std::string FText;
  int FYear = 0, FMonth = 0, FDay = 0;
  int FHour = 0, FMinute = 0, FSecond = 0, FMillisecond = 0;
  int FDayOfWeek = 0;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value) {
  TDateTimeWriter writer(value);
  writer.Append(format.empty() ? std::string_view("c") : format, 0);
  return std::move(writer).Result();
}

}  // namespace vessa
