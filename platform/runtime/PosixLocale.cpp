/*
 * Translates the items of a POSIX locale into the framework's formatting settings. Monetary
 * placement becomes numeric codes through lookup tables, and separators are reduced to one byte
 * with ICU's character classes. strftime patterns become date and time patterns: Tokens splits a
 * pattern into conversions and merged runs of literal text, expanding composites such as %D or %r
 * one level. The date and time functions then walk those tokens, mostly reading the first relevant
 * conversion and the literal that follows it. No state is kept between calls.
 */
#include "platform/runtime/PosixLocale.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <vector>

namespace vessa {

namespace {

// One piece of a strftime pattern: a conversion, or literal text.
struct TStrftimeToken {
  char Conversion = '\0';  // '\0' for literal text
  bool NoPadding = false;  // the '-' flag of glibc
  std::string Text;        // the literal text
};

// What the composite conversions stand for; %r is the locale's own 12-hour time pattern.
std::string_view Expansion(char conversion, std::string_view amPmPattern) {
  switch (conversion) {
    case 'D':
      return "%m/%d/%y";
    case 'F':
      return "%Y-%m-%d";
    case 'T':
      return "%H:%M:%S";
    case 'R':
      return "%H:%M";
    case 'r':
      // An empty T_FMT_AMPM falls back to the POSIX meaning of %r.
      return amPmPattern.empty() ? std::string_view("%I:%M:%S %p") : amPmPattern;
    default:
      return {};
  }
}

void AppendLiteral(std::vector<TStrftimeToken>& tokens, std::string_view text) {
  // Adjacent literal pieces merge into one token, so exactly one literal token can sit between two
  // conversions; "%d. %m" gives d, ". ", m.
  if (tokens.empty() || tokens.back().Conversion != '\0') tokens.push_back({});
  tokens.back().Text.append(text);
}

// Splits a pattern into conversions and literal text. Flags, widths and the E and O
// modifiers are read past; composite conversions are expanded one level deep.
void Tokenize(std::string_view pattern, std::string_view amPmPattern, bool expand,
              std::vector<TStrftimeToken>& tokens) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      AppendLiteral(tokens, pattern.substr(i, 1));
      continue;
    }
    bool noPadding = false;
    std::size_t j = i + 1;
    for (;
         j < pattern.size() && std::string_view("_-0^#").find(pattern[j]) != std::string_view::npos;
         ++j) {
      // Only the '-' flag is kept; the others are read past and have no effect.
      noPadding = noPadding || pattern[j] == '-';
    }
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
    if (j < pattern.size() && (pattern[j] == 'E' || pattern[j] == 'O')) ++j;
    // A trailing '%', with or without flags, is dropped.
    if (j >= pattern.size()) return;
    const char conversion = pattern[j];
    i = j;
    if (conversion == '%') {
      AppendLiteral(tokens, "%");
    } else if (conversion == 'n' || conversion == 't') {
      AppendLiteral(tokens, " ");
    } else if (const std::string_view expansion = Expansion(conversion, amPmPattern);
               !expansion.empty()) {
      // Inside an expansion expand is false, so a composite there yields nothing; this bounds the
      // recursion even when %r's own pattern contains %r.
      if (expand) Tokenize(expansion, amPmPattern, false, tokens);
    } else {
      // %h is strftime's synonym for %b.
      tokens.push_back({conversion == 'h' ? 'b' : conversion, noPadding, {}});
    }
  }
}

std::vector<TStrftimeToken> Tokens(std::string_view pattern, std::string_view amPmPattern = {}) {
  std::vector<TStrftimeToken> tokens;
  Tokenize(pattern, amPmPattern, true, tokens);
  return tokens;
}

bool IsDay(char c) { return c == 'd' || c == 'e'; }
bool IsMonth(char c) { return c == 'm' || c == 'b' || c == 'B'; }
bool IsYear(char c) { return c == 'y' || c == 'Y'; }
bool IsHour(char c) { return c == 'H' || c == 'I' || c == 'k' || c == 'l'; }

// The literal text between the conversion at `index` and the next conversion, if any.
const std::string* TextAfter(const std::vector<TStrftimeToken>& tokens, std::size_t index) {
  // A literal ending the pattern does not count; for d "/" m, index 0 gives "/", but "%d." gives
  // null.
  if (index + 2 >= tokens.size() || tokens[index + 1].Conversion != '\0' ||
      tokens[index + 2].Conversion == '\0') {
    return nullptr;
  }
  return &tokens[index + 1].Text;
}

std::string_view DatePatternLetters(const TStrftimeToken& token) {
  switch (token.Conversion) {
    case 'd':
      return token.NoPadding ? "d" : "dd";
    case 'e':
      return "d";
    case 'm':
      return token.NoPadding ? "m" : "mm";
    case 'b':
      return "mmm";
    case 'B':
      return "mmmm";
    case 'y':
      return "yy";
    case 'Y':
      return "yyyy";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    default:
      return {};
  }
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Text that the framework would read as pattern letters, separators or quotes.
bool NeedsQuotes(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Bytes of 0x80 and above cover all multibyte UTF-8 text, which is quoted whole.
    if (letter || byte >= 0x80 || c == '/' || c == ':' || c == '\'' || c == '"') return true;
  }
  return false;
}

void AppendDateLiteral(std::string& format, std::string_view text, char separator) {
  // With separator '.', the text "." becomes '/'; the framework's '/' stands for the date
  // separator setting.
  if (text.size() == 1 && text[0] == separator) {
    format += '/';
  } else if (!NeedsQuotes(text)) {
    format += text;
  } else {
    // Single quotes are used only when the text itself contains a double quote.
    const char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
    format += quote;
    format += text;
    format += quote;
  }
}

}  // namespace

std::uint8_t CurrencyFormatCode(int csPrecedes, int sepBySpace) {
  // An unspecified position means the default code, whatever the spacing says.
  if (csPrecedes == kUnspecified) return 0;
  const bool spaced = sepBySpace != kUnspecified && sepBySpace != 0;
  if (csPrecedes != 0) return spaced ? 2 : 0;
  return spaced ? 3 : 1;
}

std::uint8_t NegCurrFormatCode(int csPrecedes, int sepBySpace, int signPosn) {
  if (csPrecedes == kUnspecified || sepBySpace == kUnspecified || signPosn < 0 || signPosn > 4) {
    return 0;
  }
  // By sign position (parentheses, before all, after all, before the symbol, after the
  // symbol): the code without and with a space.
  static constexpr std::array<std::array<std::uint8_t, 2>, 5> kSymbolFirst{
      {{0, 14}, {1, 9}, {3, 11}, {1, 9}, {2, 12}}};
  static constexpr std::array<std::array<std::uint8_t, 2>, 5> kSymbolLast{
      {{4, 15}, {5, 8}, {7, 10}, {6, 13}, {7, 10}}};
  const auto& codes = csPrecedes != 0 ? kSymbolFirst : kSymbolLast;
  // For n_cs_precedes 1, n_sep_by_space 1 and n_sign_posn 1, this reads kSymbolFirst[1][1], which
  // is 9.
  return codes[static_cast<std::size_t>(signPosn)][sepBySpace != 0 ? 1 : 0];
}

char SeparatorChar(std::string_view item, char fallback) {
  if (item.size() == 1) return item[0];
  const auto* bytes = reinterpret_cast<const uint8_t*>(item.data());
  const auto length = static_cast<int32_t>(item.size());
  int32_t i = 0;
  UChar32 c;
  // U8_NEXT decodes one code point and leaves c negative on ill-formed bytes; i == length then
  // checks that the item is that one character only.
  U8_NEXT(bytes, i, length, c);
  if (c >= 0 && i == length && u_charType(c) == U_SPACE_SEPARATOR) return ' ';
  return fallback;
}

char DateSeparatorOf(std::string_view datePattern) {
  const auto tokens = Tokens(datePattern);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].Conversion == '\0') continue;
    const std::string* text = TextAfter(tokens, i);
    // Only the text after the first conversion is used; "%d.%m.%Y" gives '.'.
    return text != nullptr ? SeparatorChar(*text, '/') : '/';
  }
  return '/';
}

std::string ShortDateFormatOf(std::string_view datePattern, char separator) {
  std::string format;
  for (const TStrftimeToken& token : Tokens(datePattern)) {
    if (token.Conversion == '\0') {
      AppendDateLiteral(format, token.Text, separator);
      continue;
    }
    const std::string_view letters = DatePatternLetters(token);
    if (letters.empty()) continue;
    // Two conversions that meet, such as %A%d, would read as one longer pattern letter run;
    // an empty quotation keeps them apart.
    if (!format.empty() && LowerAscii(format.back()) == letters.front()) format += "''";
    format += letters;
  }
  return format;
}

std::string LongDateFormatOf(std::string_view datePattern) {
  std::string order;
  for (const TStrftimeToken& token : Tokens(datePattern)) {
    const char c = token.Conversion;
    const char part = IsDay(c) ? 'D' : IsMonth(c) ? 'M' : IsYear(c) ? 'Y' : '\0';
    // Only the first appearance of each part counts, so "%Y-%m-%d" gives the order "YMD" and the
    // year-first pattern.
    if (part != '\0' && order.find(part) == std::string::npos) order += part;
  }
  if (order.size() != 3) return "mmmm d, yyyy";
  switch (order.front()) {
    case 'M':
      return "dddd, mmmm d, yyyy";
    case 'D':
      return "dddd, d mmmm yyyy";
    default:
      return "dddd, yyyy mmmm d";
  }
}

TClockStyle ClockStyleOf(std::string_view timePattern, std::string_view amPmPattern) {
  const auto tokens = Tokens(timePattern, amPmPattern);
  for (const TStrftimeToken& token : tokens) {
    if (!IsHour(token.Conversion)) continue;
    // %k and %l pad with a space, not a zero, so they count as unpadded.
    const bool padded = (token.Conversion == 'H' || token.Conversion == 'I') && !token.NoPadding;
    const bool twelveHour = token.Conversion == 'I' || token.Conversion == 'l';
    return {padded, twelveHour};
  }
  // With no hour conversion, the defaults of TClockStyle apply.
  return {};
}

char TimeSeparatorOf(std::string_view timePattern, std::string_view amPmPattern) {
  const auto tokens = Tokens(timePattern, amPmPattern);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!IsHour(tokens[i].Conversion)) continue;
    const std::string* text = TextAfter(tokens, i);
    return text != nullptr ? SeparatorChar(*text, ':') : ':';
  }
  return ':';
}

std::string TimeFormatOf(TClockStyle style, bool withSeconds) {
  // Padded 24-hour with seconds gives "hh:mm:ss"; unpadded 12-hour without seconds gives "h:mm
  // AMPM".
  std::string format = style.ZeroPadded ? "hh" : "h";
  format += withSeconds ? ":mm:ss" : ":mm";
  if (style.TwelveHour) format += " AMPM";
  return format;
}

}  // namespace vessa
