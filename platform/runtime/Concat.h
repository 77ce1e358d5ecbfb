#pragma once

// Concat: strings joined in one allocation. It is also how the code puts a literal before a
// string: g++ 12 at -O3 warns falsely (-Wrestrict) about `"(" + std::string(text)`.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vessa {

inline std::string Concat(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string joined;
  joined.reserve(size);
  for (std::string_view piece : pieces) joined += piece;
  return joined;
}

}  // namespace vessa
