#pragma once

// One entry of a language file's font table.

#include <cstdint>
#include <string>

#include "platform/graphics/FontStyle.h"
#include "platform/runtime/Object.h"

namespace vessa {

class TvFontItem : public TObject {
  VESSA_CLASS(TvFontItem, TObject)

 public:
  TvFontItem() = default;
  TvFontItem(std::string name, std::uint16_t size, std::uint8_t style)
      : Name(std::move(name)), Size(size), Style(style) {}

  // Bits 0 to 3 of Style as the framework's font styles; bits 4 to 7 take no part.
  TFontStyles FontStyle() const;
  // Sets Style to exactly the bits of `styles`: bits 4 to 7 become 0.
  void SetFontStyle(TFontStyles styles);

  std::string Name;        // face name, any length in memory
  std::uint16_t Size = 0;  // in points
  // Bit 0 bold, 1 italic, 2 underline, 3 strike-out; bits 4 to 7 are carried unchanged.
  std::uint8_t Style = 0;
};

}  // namespace vessa
