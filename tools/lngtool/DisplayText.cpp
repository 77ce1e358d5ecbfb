/*
 * Shows language-file text in reports as a double-quoted UTF-8 string. Quote converts the text
 * through the code page when one is set. EscapeUtf8 then walks the code points, escaping line
 * breaks, tab, quote and backslash. Other control bytes and every byte of an ill-formed sequence
 * appear as \xNN.
 */
#include "tools/lngtool/DisplayText.h"

#include <unicode/utf8.h>

#include <cstdio>

#include "platform/runtime/Concat.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

namespace {

std::string HexByte(unsigned char byte) {
  char text[8];
  // Byte 0x1B gives the four characters \x1B; eight bytes hold them and the terminator.
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

std::string EscapeControl(char c) {
  switch (c) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    default:
      // Remaining control bytes and DEL are shown in hex; '\0' becomes \x00.
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F
                 ? HexByte(static_cast<unsigned char>(c))
                 : std::string(1, c);
  }
}

// UTF-8 text with its control characters escaped; bytes that are not UTF-8 as \xNN.
std::string EscapeUtf8(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT gives a negative value for an ill-formed sequence and moves i past it, so each byte
    // of that sequence is shown in hex.
    if (c < 0) {
      for (int32_t j = start; j < i; ++j) out += HexByte(bytes[j]);
    } else if (c < 0x80) {
      out += EscapeControl(static_cast<char>(c));
    } else {
      out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return out;
}

}  // namespace

std::string Quote(std::string_view text, const TTextCodec& codec) {
  if (codec.CodePage().empty()) return Concat({"\"", EscapeUtf8(text), "\""});
  if (const auto utf8 = codec.ToUtf8(text)) return Concat({"\"", EscapeUtf8(*utf8), "\""});
  // Bytes the code page cannot convert are shown one by one, the convertible ones as text.
  std::string out = "\"";
  // Each byte is converted alone, so a byte that converts only together with its neighbours shows
  // in hex.
  for (const char byte : text) {
    const auto one = codec.ToUtf8(std::string_view(&byte, 1));
    out += one ? EscapeUtf8(*one) : HexByte(static_cast<unsigned char>(byte));
  }
  return out + "\"";
}

std::string QuoteChar(char value, const TTextCodec& codec) {
  // A zero character reads as "none (0)" rather than the quoted "\x00".
  if (value == 0) return "none (0)";
  return Quote(std::string_view(&value, 1), codec);
}

}  // namespace vessa::lngtool
