#pragma once

// One entry of a language file's identifier table.

#include <cstdint>
#include <string>

namespace vessa {

// A plain record: the identifier, where its string stood in the pool of the file it was read
// from (the writer sets it anew), the string itself and its font number (1 names the first
// font item; 0, or a number above the font count, names none).
struct TvIdentRec {
  std::uint16_t Ident = 0;
  std::uint32_t Offset = 0;
  std::string Str;
  std::uint16_t Font = 0;
};

}  // namespace vessa
