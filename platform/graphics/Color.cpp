#include "platform/graphics/Color.h"

namespace vessa {

namespace {

// The classic desktop scheme, by system colour role (0 to 24).
constexpr std::array<TRgb, 25> kSystemColors{{
    {0xC8, 0xC8, 0xC8},  // clScrollBar
    {0x00, 0x00, 0x00},  // clBackground
    {0x99, 0xB4, 0xD1},  // clActiveCaption
    {0xBF, 0xCD, 0xDB},  // clInactiveCaption
    {0xF0, 0xF0, 0xF0},  // clMenu
    {0xFF, 0xFF, 0xFF},  // clWindow
    {0x64, 0x64, 0x64},  // clWindowFrame
    {0x00, 0x00, 0x00},  // clMenuText
    {0x00, 0x00, 0x00},  // clWindowText
    {0x00, 0x00, 0x00},  // clCaptionText
    {0xB4, 0xB4, 0xB4},  // clActiveBorder
    {0xF4, 0xF7, 0xFC},  // clInactiveBorder
    {0xAB, 0xAB, 0xAB},  // clAppWorkSpace
    {0x00, 0x78, 0xD7},  // clHighlight
    {0xFF, 0xFF, 0xFF},  // clHighlightText
    {0xF0, 0xF0, 0xF0},  // clBtnFace
    {0xA0, 0xA0, 0xA0},  // clBtnShadow
    {0x6D, 0x6D, 0x6D},  // clGrayText
    {0x00, 0x00, 0x00},  // clBtnText
    {0x00, 0x00, 0x00},  // clInactiveCaptionText
    {0xFF, 0xFF, 0xFF},  // clBtnHighlight
    {0x69, 0x69, 0x69},  // cl3DDkShadow
    {0xE3, 0xE3, 0xE3},  // cl3DLight
    {0x00, 0x00, 0x00},  // clInfoText
    {0xFF, 0xFF, 0xE1},  // clInfoBk
}};

}  // namespace

TRgb ColorToRgb(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  if (IsSystemColor(color)) {
    const std::uint32_t role = value & 0xFFFFFFu;
    return role < kSystemColors.size() ? kSystemColors[role] : TRgb{};
  }
  if (value > 0xFFFFFFu) return TRgb{};
  return TRgb{static_cast<std::uint8_t>(value & 0xFF),
              static_cast<std::uint8_t>((value >> 8) & 0xFF),
              static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

}  // namespace vessa
