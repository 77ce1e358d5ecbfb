/*
 * Formats ICU MessageFormat patterns with named arguments. ArgumentValue turns each argument into
 * an ICU value, passing dates through LocalInstant, and FormatMessage parses the pattern for one
 * locale and formats it with the names and values in matching order. FormatLangStr takes the
 * pattern from the current language file and the locale from CurrentLanguageLocaleId, and adds the
 * message's identifier and language to any error.
 */
#include "vessa/MessageFormat.h"

#include <unicode/calendar.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

#include "vessa/LangState.h"
#include "vessa/LanguageLocale.h"

namespace vessa {

namespace {

icu::UnicodeString Unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// A date and time of the framework, which counts local time, as ICU's instant.
UDate LocalInstant(TDateTime value) {
  int year, month, day, hour, minute, second, millisecond;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes the default time zone, so the decoded fields are read as local time.
  const std::unique_ptr<icu::Calendar> calendar(
      icu::Calendar::createInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status))
    throw EMessageFormat(std::string("Cannot make a calendar: ") + u_errorName(status));
  // Clearing first keeps fields of the calendar's present time out of the instant.
  calendar->clear();
  // ICU counts months from 0, so March (3) is set as 2.
  calendar->set(year, month - 1, day, hour, minute, second);
  calendar->set(UCAL_MILLISECOND, millisecond);
  const UDate instant = calendar->getTime(status);
  if (U_FAILURE(status))
    throw EMessageFormat(std::string("Cannot place a date: ") + u_errorName(status));
  return instant;
}

icu::Formattable ArgumentValue(const TvMessageArg& arg) {
  struct TToFormattable {
    icu::Formattable operator()(std::int64_t value) const { return icu::Formattable(value); }
    icu::Formattable operator()(double value) const { return icu::Formattable(value); }
    icu::Formattable operator()(std::string_view value) const {
      return icu::Formattable(Unicode(value));
    }
    icu::Formattable operator()(TvMessageDate value) const {
      // kIsDate marks the number as a date, so {when, date} and {when, time} can format it.
      return icu::Formattable(LocalInstant(value.Value), icu::Formattable::kIsDate);
    }
  };
  return std::visit(TToFormattable{}, arg.Value);
}

}  // namespace

std::string FormatMessage(std::string_view pattern, std::string_view localeId,
                          std::initializer_list<TvMessageArg> args) {
  // An empty identifier selects the root locale, whose plurals know only "other".
  const icu::Locale locale =
      localeId.empty() ? icu::Locale::getRoot() : icu::Locale(std::string(localeId).c_str());
  UErrorCode status = U_ZERO_ERROR;
  UParseError where{};
  icu::MessageFormat format(Unicode(pattern), locale, where, status);
  if (U_FAILURE(status)) {
    throw EMessageFormat("Not a message pattern (" + std::string(u_errorName(status)) +
                         " at character " + std::to_string(where.offset) +
                         "): " + std::string(pattern));
  }
  // Both vectors are filled together, so entry i of names belongs to entry i of values.
  std::vector<icu::UnicodeString> names;
  std::vector<icu::Formattable> values;
  for (const TvMessageArg& arg : args) {
    names.push_back(Unicode(arg.Name));
    values.push_back(ArgumentValue(arg));
  }
  icu::UnicodeString result;
  format.format(names.data(), values.data(), static_cast<int32_t>(names.size()), result, status);
  if (U_FAILURE(status)) {
    throw EMessageFormat("Cannot format the message (" + std::string(u_errorName(status)) +
                         "): " + std::string(pattern));
  }
  std::string text;
  result.toUTF8String(text);
  return text;
}

std::string FormatLangStr(TvMessageId message, std::initializer_list<TvMessageArg> args) {
  const std::string pattern = GetLangStr(message);
  // A message the file lacks gives an empty text and is never parsed as a pattern.
  if (pattern.empty()) return pattern;
  try {
    return FormatMessage(pattern, CurrentLanguageLocaleId(CurLangName), args);
  } catch (const EMessageFormat& e) {
    // Names the message and language, as in "Message 21 of Russian: ...", and keeps the inner
    // error's text.
    throw EMessageFormat("Message " + std::to_string(message.Ident()) + " of " + CurLangName +
                         ": " + e.Message());
  }
}

}  // namespace vessa
