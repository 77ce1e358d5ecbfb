#pragma once

// Text of the system code page, which here is UTF-8: lower-casing, case-insensitive
// comparison, counting characters and cutting to a capacity in bytes or characters. A cut
// never splits a character.

#include <cstdint>
#include <string>
#include <string_view>

namespace vessa {

// `c` with A to Z lowered and every other byte as it is: the letter case that CompareText and
// SameText ignore.
constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The system's lower-casing of text: every letter, not only A to Z ("Русский" gives
// "русский"). Bytes that are not valid UTF-8 pass through unchanged.
std::string AnsiLowerCase(std::string_view text);

// Case-insensitive comparison under Unicode simple case folding, in code point order, so
// that every machine sorts alike. Bytes that are not valid UTF-8 compare as themselves,
// after every character. Gives <0, 0 or >0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// A hash of `text` that is equal for every two texts AnsiCompareText finds equal, for hash
// tables keyed the way sorted lists are.
std::uint64_t AnsiTextHash(std::string_view text);

// Comparison ignoring the case of the ASCII letters A to Z only; every other byte compares
// unchanged. Used for identifiers such as property names.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// The longest prefix of `text` that has at most `capacity` bytes and ends on a character
// boundary.
std::string_view CutToCapacity(std::string_view text, std::size_t capacity);

// The number of characters in `text`. A byte that begins no well-formed character counts as
// one character of its own, so a text never has more characters than bytes.
std::size_t CharacterCount(std::string_view text);

// The longest prefix of `text` that has at most `characters` characters, counted as
// CharacterCount does, and at most `bytes` bytes; a cut never splits a character.
std::string_view CutToCharacters(std::string_view text, std::size_t characters, std::size_t bytes);

// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace vessa
