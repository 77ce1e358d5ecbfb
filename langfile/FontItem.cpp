#include "langfile/FontItem.h"

namespace vessa {

namespace {

// The four style bits the framework knows; the rest of the byte belongs to the file.
constexpr std::uint8_t kStyleBits = 0x0F;

}  // namespace

TFontStyles TvFontItem::FontStyle() const { return TFontStyles::FromBits(Style & kStyleBits); }

void TvFontItem::SetFontStyle(TFontStyles styles) {
  Style = static_cast<std::uint8_t>(styles.Bits() & kStyleBits);
}

}  // namespace vessa
