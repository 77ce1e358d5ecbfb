#pragma once

// A font as one line of text, for PO comments and listings: "Name,Size,Style", the style
// being "regular" or the words bold, italic, underline and strikeout joined by '+', with the
// meaningless bits 4 to 7 of the style byte, when set, as one more part in hexadecimal
// ("Tahoma,8,bold+0x10"). "none" stands for no font.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vessa {
class TvLangFile;
}

namespace vessa::lngtool {

struct TFontNotation {
  std::string Name;  // as written in the text
  std::uint16_t Size = 0;
  std::uint8_t Style = 0;  // all eight bits
  bool None = false;       // "none": no font

  friend bool operator==(const TFontNotation&, const TFontNotation&) = default;
};

// The style byte as words: "regular", "bold+italic", "underline+0x10".
std::string FormatFontStyle(std::uint8_t style);
std::string FormatFontNotation(const TFontNotation& font);
// The font that `fontNumber` designates in `file`, with the face name's bytes as they are;
// None for 0 and for numbers above the font count.
TFontNotation FontNotationOf(const TvLangFile& file, std::uint16_t fontNumber);
// The font of `text`, or nothing with `error` saying what is wrong.
std::optional<TFontNotation> ParseFontNotation(std::string_view text, std::string& error);

}  // namespace vessa::lngtool
