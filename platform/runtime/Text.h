#pragma once

// Text of the system code page, which here is UTF-8: lower-casing, case-insensitive
// comparison and cutting to a byte capacity. Capacities count bytes; a cut never splits a
// character.

#include <string>
#include <string_view>

namespace vessa {

// The system's lower-casing of text: every letter, not only A to Z ("Русский" gives
// "русский"). Bytes that are not valid UTF-8 pass through unchanged.
std::string AnsiLowerCase(std::string_view text);

// Case-insensitive comparison under Unicode simple case folding, in code point order, so
// that every machine sorts alike. Bytes that are not valid UTF-8 compare as themselves,
// after every character. Gives <0, 0 or >0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

// Comparison ignoring the case of the ASCII letters A to Z only; every other byte compares
// unchanged. Used for identifiers such as property names.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// The longest prefix of `text` that has at most `capacity` bytes and ends on a character
// boundary.
std::string_view CutToCapacity(std::string_view text, std::size_t capacity);

// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace vessa
