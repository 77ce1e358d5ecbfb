#pragma once

// The framework's font styles and their set: bold, italic, underline, strike-out, in this
// order (bit 0 to bit 3 of a style set).

#include <array>
#include <string_view>

#include "platform/classes/Set.h"
#include "platform/classes/TypInfo.h"

namespace vessa {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

template <>
struct TEnumTraits<TFontStyle> {
  static constexpr std::array<std::string_view, 4> Names{"fsBold", "fsItalic", "fsUnderline",
                                                         "fsStrikeOut"};
};

}  // namespace vessa
