/*
 * Defines TColor, its constructors RgbColor and SystemColor, the named colours, and the name table
 * used to write and read colours by name. The sign of the 32-bit value separates the two kinds:
 * RgbColor never exceeds 0xFFFFFF, while SystemColor always sets the high byte, which makes the
 * value negative. TRgb is the painted result that ColorToRgb computes. The constants and the
 * TIdentTraits table must list the same colours.
 */
#pragma once

// TColor: a colour as a 32-bit value. An RGB colour is 0x00BBGGRR; a system colour (the
// desktop's colour for a role, such as the face of a button) has the high byte 0xFF and the
// role's number in the low byte, so its value is negative. Form storage writes the named
// colours below by name and any other value as a number.

#include <array>
#include <cstdint>

#include "platform/classes/TypInfo.h"

namespace vessa {

// It has no enumerators, so any int32 is a valid TColor. Values are built with TColor{...} or the
// helpers below and compared with ==.
enum class TColor : std::int32_t {};

// Red goes in the low byte: clNavy = RgbColor(0, 0, 0x80) = 0x00800000 = 8388608. The maximum is
// 0xFFFFFF, so an RGB colour is never negative.
constexpr TColor RgbColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{static_cast<std::int32_t>(red | (green << 8) | (blue << 16))};
}
constexpr TColor SystemColor(std::uint8_t role) {
  // clAppWorkSpace = SystemColor(12) = 0xFF00000C, which is -16777204 as an int32. ColorToRgb
  // looks the role up in its table of 25 entries (0 to 24), so higher roles give black.
  return TColor{static_cast<std::int32_t>(0xFF000000u | role)};
}
// Any negative value counts, not only those built by SystemColor. ColorToRgb masks such a value
// down to its low 24 bits.
constexpr bool IsSystemColor(TColor color) { return static_cast<std::int32_t>(color) < 0; }

// Each channel is 0x00, 0x80, 0xC0 or 0xFF. Each constant is a plain RGB value with no special
// meaning to ColorToRgb.
inline constexpr TColor clBlack = RgbColor(0x00, 0x00, 0x00);
inline constexpr TColor clMaroon = RgbColor(0x80, 0x00, 0x00);
inline constexpr TColor clGreen = RgbColor(0x00, 0x80, 0x00);
inline constexpr TColor clOlive = RgbColor(0x80, 0x80, 0x00);
inline constexpr TColor clNavy = RgbColor(0x00, 0x00, 0x80);
inline constexpr TColor clPurple = RgbColor(0x80, 0x00, 0x80);
inline constexpr TColor clTeal = RgbColor(0x00, 0x80, 0x80);
inline constexpr TColor clGray = RgbColor(0x80, 0x80, 0x80);
inline constexpr TColor clSilver = RgbColor(0xC0, 0xC0, 0xC0);
inline constexpr TColor clRed = RgbColor(0xFF, 0x00, 0x00);
inline constexpr TColor clLime = RgbColor(0x00, 0xFF, 0x00);
inline constexpr TColor clYellow = RgbColor(0xFF, 0xFF, 0x00);
inline constexpr TColor clBlue = RgbColor(0x00, 0x00, 0xFF);
inline constexpr TColor clFuchsia = RgbColor(0xFF, 0x00, 0xFF);
inline constexpr TColor clAqua = RgbColor(0x00, 0xFF, 0xFF);
inline constexpr TColor clWhite = RgbColor(0xFF, 0xFF, 0xFF);

// Each role number is an index into ColorToRgb's scheme table, whose entries follow this same
// order from 0 to 24.
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// No colour at all (a transparent background), and the control's own default colour.
inline constexpr TColor clNone = TColor{0x1FFFFFFF};
// Both values are positive, so IsSystemColor is false, and both are above 0xFFFFFF, so neither
// equals any RgbColor result. ColorToRgb's range check turns both into black.
inline constexpr TColor clDefault = TColor{0x20000000};

// A concrete colour, as a backend paints it.
struct TRgb {
  // Each channel runs from 0 to 255, and a default-built TRgb is black. ColorToRgb uses that
  // default for its fallback.
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  bool operator==(const TRgb&) const = default;
};

// The concrete colour of `color`: an RGB colour as it is, a system colour as the classic
// desktop scheme paints that role; clNone, clDefault and unknown roles give black.
TRgb ColorToRgb(TColor color);

// Pairs TColor values with the names that form storage writes and reads instead of numbers.
template <>
struct TIdentTraits<TColor> {
  // 43 = 16 RGB names + 25 system roles + clNone and clDefault. All values differ, so each value
  // has one name. A value that is not listed, such as RgbColor(1, 2, 3), has no name. A new named
  // colour needs both a constant and an entry here, with the count raised.
  static constexpr std::array<TIdentMapEntry, 43> Idents{{
      {static_cast<std::int32_t>(clBlack), "clBlack"},
      {static_cast<std::int32_t>(clMaroon), "clMaroon"},
      {static_cast<std::int32_t>(clGreen), "clGreen"},
      {static_cast<std::int32_t>(clOlive), "clOlive"},
      {static_cast<std::int32_t>(clNavy), "clNavy"},
      {static_cast<std::int32_t>(clPurple), "clPurple"},
      {static_cast<std::int32_t>(clTeal), "clTeal"},
      {static_cast<std::int32_t>(clGray), "clGray"},
      {static_cast<std::int32_t>(clSilver), "clSilver"},
      {static_cast<std::int32_t>(clRed), "clRed"},
      {static_cast<std::int32_t>(clLime), "clLime"},
      {static_cast<std::int32_t>(clYellow), "clYellow"},
      {static_cast<std::int32_t>(clBlue), "clBlue"},
      {static_cast<std::int32_t>(clFuchsia), "clFuchsia"},
      {static_cast<std::int32_t>(clAqua), "clAqua"},
      {static_cast<std::int32_t>(clWhite), "clWhite"},
      {static_cast<std::int32_t>(clScrollBar), "clScrollBar"},
      {static_cast<std::int32_t>(clBackground), "clBackground"},
      {static_cast<std::int32_t>(clActiveCaption), "clActiveCaption"},
      {static_cast<std::int32_t>(clInactiveCaption), "clInactiveCaption"},
      {static_cast<std::int32_t>(clMenu), "clMenu"},
      {static_cast<std::int32_t>(clWindow), "clWindow"},
      {static_cast<std::int32_t>(clWindowFrame), "clWindowFrame"},
      {static_cast<std::int32_t>(clMenuText), "clMenuText"},
      {static_cast<std::int32_t>(clWindowText), "clWindowText"},
      {static_cast<std::int32_t>(clCaptionText), "clCaptionText"},
      {static_cast<std::int32_t>(clActiveBorder), "clActiveBorder"},
      {static_cast<std::int32_t>(clInactiveBorder), "clInactiveBorder"},
      {static_cast<std::int32_t>(clAppWorkSpace), "clAppWorkSpace"},
      {static_cast<std::int32_t>(clHighlight), "clHighlight"},
      {static_cast<std::int32_t>(clHighlightText), "clHighlightText"},
      {static_cast<std::int32_t>(clBtnFace), "clBtnFace"},
      {static_cast<std::int32_t>(clBtnShadow), "clBtnShadow"},
      {static_cast<std::int32_t>(clGrayText), "clGrayText"},
      {static_cast<std::int32_t>(clBtnText), "clBtnText"},
      {static_cast<std::int32_t>(clInactiveCaptionText), "clInactiveCaptionText"},
      {static_cast<std::int32_t>(clBtnHighlight), "clBtnHighlight"},
      {static_cast<std::int32_t>(cl3DDkShadow), "cl3DDkShadow"},
      {static_cast<std::int32_t>(cl3DLight), "cl3DLight"},
      {static_cast<std::int32_t>(clInfoText), "clInfoText"},
      {static_cast<std::int32_t>(clInfoBk), "clInfoBk"},
      {static_cast<std::int32_t>(clNone), "clNone"},
      {static_cast<std::int32_t>(clDefault), "clDefault"},
  }};
};

}  // namespace vessa
