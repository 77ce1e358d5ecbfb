#pragma once

// One entry of a language file's identifier table.

#include <cstdint>

#include "langfile/LangText.h"

namespace vessa {

// A plain record: the identifier, its font number (1 names the first font item; 0, or a
// number above the font count, names none), where its string stood in the pool of the file it
// was read from (the writer sets it anew), and the string itself. A loaded file's strings view
// its bytes; a string set later owns a copy.
struct TvIdentRec {
  std::uint16_t Ident = 0;
  std::uint16_t Font = 0;
  std::uint32_t Offset = 0;
  TvLangText Str;
};

}  // namespace vessa
