/*
 * Finds the parts of a UTF-8 text that a translation keeps as they are (tags, character
 * references, URLs and e-mail addresses) and blanks them so the words around them can be read.
 * Each finder returns parts with byte offsets into the text it was given. Blanked turns each part
 * into spaces of the same length, so offsets stay valid in every blanked copy that a later step
 * searches. ProseOf chains the steps in this order: tags, references, URLs, then addresses, each
 * one searched where the earlier parts are already blank.
 */
#include "tools/lngtool/TextParts.h"

#include <algorithm>
#include <array>

namespace vessa::lngtool {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool IsHexDigit(char c) { return IsAsciiDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }

// The tag as compared: its name in lower case, the values of alt and title dropped.
std::string NormalTag(std::string_view tag) {
  std::string out;
  std::size_t at = 0;
  for (; at < tag.size() &&
         (at == 0 || tag[at] == '/' || IsAsciiAlnum(tag[at]) || tag[at] == ':' || tag[at] == '-');
       ++at) {
    out += Lower(tag[at]);
  }
  while (at < tag.size()) {
    const char c = tag[at];
    if (c == '"' || c == '\'') {
      const auto close = tag.find(c, at + 1);
      // An unclosed quote takes the rest of the tag as its value.
      const std::size_t end = close == std::string_view::npos ? tag.size() : close + 1;
      // The attribute's name is what stands before "=" and the quote.
      std::size_t nameEnd = out.size();
      while (nameEnd > 0 && (out[nameEnd - 1] == '=' || out[nameEnd - 1] == ' ')) --nameEnd;
      std::size_t nameStart = nameEnd;
      while (nameStart > 0 && IsAsciiAlnum(out[nameStart - 1])) --nameStart;
      const std::string name = out.substr(nameStart, nameEnd - nameStart);
      if (name == "alt" || name == "title") {
        out += std::string(1, c) + c;
      } else {
        out += tag.substr(at, end - at);
      }
      at = end;
    } else {
      out += Lower(c);
      ++at;
    }
  }
  return out;
}

constexpr std::array<std::string_view, 6> kUrlStarts{"http://", "https://", "ftp://",
                                                     "file://", "mailto:",  "www."};

bool EndsUrl(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '>' || c == '"' ||
         c == '\'' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsSentencePunctuation(char c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' ||
         c == ']';
}

bool IsLocalPartChar(char c) {
  return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool IsDomainChar(char c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; }

void AppendPart(std::vector<TTextPart>& parts, std::string_view text, std::size_t at,
                std::size_t end) {
  parts.push_back({at, end - at, std::string(text.substr(at, end - at))});
}

// An e-mail address around the '@' at `at`, or false.
bool EmailAround(std::string_view text, std::size_t at, std::size_t& start, std::size_t& end) {
  start = at;
  while (start > 0 && IsLocalPartChar(text[start - 1])) --start;
  end = at + 1;
  while (end < text.size() && IsDomainChar(text[end])) ++end;
  while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
  const std::string_view domain = text.substr(at + 1, end - at - 1);
  const auto dot = domain.rfind('.');
  return start < at && dot != std::string_view::npos && dot > 0 && domain.size() - dot > 2;
}

}  // namespace

// A ';' must follow the digits or the name directly: "&#39;" gives 5 and "&#x27;" gives 6, while
// "&amp" without its ';' and "&#;" give 0. Any letter-led name counts, so "&foo;" gives 5.
std::size_t EntityLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '&') return 0;
  std::size_t end = at + 1;
  if (end < text.size() && text[end] == '#') {
    ++end;
    const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
    if (hex) ++end;
    const std::size_t digits = end;
    while (end < text.size() && (hex ? IsHexDigit(text[end]) : IsAsciiDigit(text[end]))) ++end;
    if (end == digits) return 0;
  } else {
    if (end >= text.size() || !IsAsciiLetter(text[end])) return 0;
    while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
  }
  return end < text.size() && text[end] == ';' ? end + 1 - at : 0;
}

std::vector<TTextPart> FindTags(std::string_view text) {
  std::vector<TTextPart> tags;
  // A '<' counts only when a letter follows it (after an optional '/') and a '>' comes before any
  // further '<'. In "a < b <i>", the first '<' is skipped one byte at a time and "<i>" is a tag.
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    std::size_t name = at + 1;
    if (name < text.size() && text[name] == '/') ++name;
    const auto close = text.find_first_of("<>", name);
    if (name >= text.size() || !IsAsciiLetter(text[name]) || close == std::string_view::npos ||
        text[close] != '>') {
      ++at;
      continue;
    }
    // Text holds the normalized inside without the brackets, while Offset and Length cover the
    // brackets as well.
    tags.push_back({at, close + 1 - at, NormalTag(text.substr(at + 1, close - at - 1))});
    at = close + 1;
  }
  return tags;
}

std::vector<TTextPart> FindUrls(std::string_view text) {
  std::vector<TTextPart> urls;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && (IsAsciiAlnum(text[at - 1]) || text[at - 1] == '/')) continue;
    const bool starts = std::any_of(kUrlStarts.begin(), kUrlStarts.end(), [&](std::string_view s) {
      return text.size() - at > s.size() &&
             std::equal(s.begin(), s.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                        [](char a, char b) { return a == Lower(b); });
    });
    if (!starts) continue;
    std::size_t end = at;
    while (end < text.size() && !EndsUrl(text[end])) ++end;
    while (end > at && IsSentencePunctuation(text[end - 1])) --end;
    AppendPart(urls, text, at, end);
    at = end;
  }
  return urls;
}

std::vector<TTextPart> FindEmails(std::string_view text) {
  // URLs are blanked, so an address inside "mailto:" stays the URL's. Blanking keeps the offsets,
  // so each address is cut from the original text.
  const std::string outsideUrls = Blanked(text, FindUrls(text));
  std::vector<TTextPart> emails;
  for (std::size_t at = outsideUrls.find('@'); at != std::string::npos;
       at = outsideUrls.find('@', at + 1)) {
    std::size_t start = 0, end = 0;
    if (!EmailAround(outsideUrls, at, start, end)) continue;
    AppendPart(emails, text, start, end);
    at = end - 1;
  }
  return emails;
}

std::string Blanked(std::string_view text, const std::vector<TTextPart>& parts) {
  std::string out(text);
  for (const TTextPart& part : parts) out.replace(part.Offset, part.Length, part.Length, ' ');
  return out;
}

std::string WithoutMarkup(std::string_view text) {
  std::string plain = Blanked(text, FindTags(text));
  // References are blanked after the tags, so one inside an attribute is already gone. Blanking
  // keeps the length, so the search goes on from the next byte.
  for (std::size_t at = plain.find('&'); at != std::string::npos; at = plain.find('&', at + 1)) {
    if (const std::size_t length = EntityLength(plain, at)) {
      plain.replace(at, length, length, ' ');
    }
  }
  return plain;
}

std::string ProseOf(std::string_view text) {
  std::string prose = WithoutMarkup(text);
  prose = Blanked(prose, FindUrls(prose));
  return Blanked(prose, FindEmails(prose));
}

}  // namespace vessa::lngtool
