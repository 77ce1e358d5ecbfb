#pragma once

// Texts of a language file as a person reads them in a listing or a message.

#include <string>
#include <string_view>

namespace vessa::lngtool {

class TTextCodec;

// `text` in double quotes: UTF-8 characters as they are (after the codec's conversion),
// line breaks and tabs as \r \n \t, quotes and backslashes escaped, and every other control
// byte or byte that does not convert as \xNN.
std::string Quote(std::string_view text, const TTextCodec& codec);

// A one-byte field (a separator): the character in quotes, or its code when it is none.
std::string QuoteChar(char value, const TTextCodec& codec);

}  // namespace vessa::lngtool
