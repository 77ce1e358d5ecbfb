/*
 * Converts fonts between language-file entries and the one-line text notation. Formatting names
 * the four low style bits as words and shows the rest as one hexadecimal part. Parsing takes the
 * last two commas as the size and style separators, so face names may hold commas, and splits the
 * style on '+'. FontNotationOf maps the 1-based font numbers of the identifier table to a
 * notation, with None for 0 or any number out of range.
 */
#include "tools/lngtool/FontNotation.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "langfile/LangFile.h"
#include "platform/runtime/Concat.h"

namespace vessa::lngtool {

namespace {

constexpr std::array<std::string_view, 4> kStyleWords{"bold", "italic", "underline", "strikeout"};
// The bits that kStyleWords names. Any bit outside this mask is printed as one "0xNN" part.
constexpr std::uint8_t kStyleWordBits = 0x0F;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool ParseNumber(std::string_view text, int base, unsigned& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be a number. "12px" and "" are rejected, and from_chars alone would accept
  // the "12" of "12px".
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

// One part of a style: a word, or a byte in hexadecimal; false when it is neither.
bool AddStylePart(std::string_view part, std::uint8_t& style) {
  for (std::size_t bit = 0; bit < kStyleWords.size(); ++bit) {
    if (part == kStyleWords[bit]) {
      // A word's bit is its index in kStyleWords: bold 0x01, italic 0x02, underline 0x04,
      // strikeout 0x08.
      style |= static_cast<std::uint8_t>(1u << bit);
      return true;
    }
  }
  unsigned value = 0;
  // The hexadecimal part is ORed in as a whole. It may repeat word bits: "bold+0x01" is simply
  // bold.
  if (part.starts_with("0x") && ParseNumber(part.substr(2), 16, value) && value <= 0xFF) {
    style |= static_cast<std::uint8_t>(value);
    return true;
  }
  return false;
}

std::optional<std::uint8_t> ParseStyle(std::string_view text) {
  // "regular" is accepted only on its own. In a '+' list, "regular" matches no part and fails.
  if (text == "regular") return std::uint8_t{0};
  std::uint8_t style = 0;
  while (true) {
    const auto plus = text.find('+');
    // An empty part, as in "bold+" or "+italic", matches nothing and fails the whole style.
    if (!AddStylePart(Trim(text.substr(0, plus)), style)) return std::nullopt;
    if (plus == std::string_view::npos) return style;
    text.remove_prefix(plus + 1);
  }
}

}  // namespace

std::string FormatFontStyle(std::uint8_t style) {
  std::string text;
  for (std::size_t bit = 0; bit < kStyleWords.size(); ++bit) {
    if (style & (1u << bit)) text += Concat({text.empty() ? "" : "+", kStyleWords[bit]});
  }
  // Example: style 0x31 gives "bold+0x30". Style 0 gives "regular".
  if (const std::uint8_t high = style & ~kStyleWordBits) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", high);
    text += Concat({text.empty() ? "" : "+", hex});
  }
  return text.empty() ? "regular" : text;
}

std::string FormatFontNotation(const TFontNotation& font) {
  if (font.None) return "none";
  return font.Name + "," + std::to_string(font.Size) + "," + FormatFontStyle(font.Style);
}

TFontNotation FontNotationOf(const TvLangFile& file, std::uint16_t fontNumber) {
  TFontNotation font;
  // Font numbers are 1-based. 0 and any number above FontCount() mean no font, instead of an
  // out-of-range access.
  if (fontNumber == 0 || fontNumber > file.FontCount()) {
    font.None = true;
    return font;
  }
  const TvFontItem& item = file.Fonts(fontNumber - 1);
  font.Name = item.Name;
  font.Size = item.Size;
  font.Style = item.Style;
  return font;
}

std::optional<TFontNotation> ParseFontNotation(std::string_view text, std::string& error) {
  text = Trim(text);
  TFontNotation font;
  if (text == "none") {
    font.None = true;
    return font;
  }
  // The face name may hold commas itself; the size and the style are the last two parts.
  const auto styleComma = text.rfind(',');
  // When the only comma is the first character, no comma can precede it, so the text counts as
  // having no size part.
  const auto sizeComma = styleComma == std::string_view::npos || styleComma == 0
                             ? std::string_view::npos
                             : text.rfind(',', styleComma - 1);
  if (sizeComma == std::string_view::npos) {
    error = Concat({"\"", text, "\" is not \"Name,Size,Style\" or \"none\""});
    return std::nullopt;
  }
  // Example: "Foo, Bar,8,bold" gives the name "Foo, Bar", the size 8 and bold.
  font.Name = std::string(Trim(text.substr(0, sizeComma)));
  unsigned size = 0;
  if (!ParseNumber(Trim(text.substr(sizeComma + 1, styleComma - sizeComma - 1)), 10, size) ||
      size > 0xFFFF) {
    error = "the size in \"" + std::string(text) + "\" is not a number from 0 to 65535";
    return std::nullopt;
  }
  font.Size = static_cast<std::uint16_t>(size);
  const auto style = ParseStyle(Trim(text.substr(styleComma + 1)));
  if (!style) {
    error = "the style in \"" + std::string(text) +
            "\" is not \"regular\" or bold, italic, underline, strikeout and 0xNN joined by '+'";
    return std::nullopt;
  }
  font.Style = *style;
  return font;
}

}  // namespace vessa::lngtool
