#pragma once

// Program messages with arguments, formatted as ICU MessageFormat patterns in the current
// language: plurals by the language's plural rules, choices, numbers and dates in its
// locale (see LanguageLocale.h).
//
//   {count, plural, one {# file copied} other {# files copied}} to {folder}
//   FormatLangStr(Msg::FilesCopied, {{"count", n}, {"folder", name}});
//
// A message without arguments is formatted too, so an apostrophe that quotes a brace
// ("'{'") follows the pattern rules; a lone apostrophe ("don't") stays as it is.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exceptions.h"
#include "vessa/MessageId.h"

namespace vessa {

// A date and time argument, for {when, date} and {when, time}.
struct TvMessageDate {
  TDateTime Value;
};

// One named argument of a message.
struct TvMessageArg {
  template <class Integer>
  requires std::is_integral_v<Integer> TvMessageArg(std::string_view name, Integer value)
      : Name(name), Value(static_cast<std::int64_t>(value)) {}
  TvMessageArg(std::string_view name, double value) : Name(name), Value(value) {}
  TvMessageArg(std::string_view name, std::string_view value) : Name(name), Value(value) {}
  TvMessageArg(std::string_view name, const char* value)
      : Name(name), Value(std::string_view(value)) {}
  TvMessageArg(std::string_view name, const std::string& value)
      : Name(name), Value(std::string_view(value)) {}
  TvMessageArg(std::string_view name, TvMessageDate value) : Name(name), Value(value) {}

  std::string_view Name;
  std::variant<std::int64_t, double, std::string_view, TvMessageDate> Value;
};

// A text that is no message pattern, or a formatting that failed.
class EMessageFormat : public Exception {
 public:
  using Exception::Exception;
};

// `pattern` (UTF-8) formatted with `args` for the locale `localeId` ("ru", "de_DE"; empty
// for the root locale, whose plurals know only "other"). An argument the pattern names and
// `args` lack stays as "{name}". Raises EMessageFormat when the pattern does not parse.
std::string FormatMessage(std::string_view pattern, std::string_view localeId,
                          std::initializer_list<TvMessageArg> args);

// The message's text in the current language file (GetLangStr) formatted with `args` in
// the current language's locale; an empty text when the file lacks the message.
std::string FormatLangStr(TvMessageId message, std::initializer_list<TvMessageArg> args);

}  // namespace vessa
