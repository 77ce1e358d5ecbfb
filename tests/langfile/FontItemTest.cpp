/*
 * Checks the style byte of TvFontItem: reading sees bits 0 to 3 only, and SetFontStyle clears bits
 * 4 to 7. For example 0x1A keeps low bits 1 and 3, italic and strikeout, and ignores bit 4.
 */
#include <gtest/gtest.h>

#include "langfile/FontItem.h"

namespace vessa {
namespace {

TEST(FontItemTest, FontStyleSeesBitsZeroToThreeOnly) {
  struct Case {
    std::uint8_t Style;
    TFontStyles Styles;
  };
  const Case cases[] = {
      {0x1A, {TFontStyle::fsItalic, TFontStyle::fsStrikeOut}},
      {0xF0, {}},
      {0x0F,
       {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
        TFontStyle::fsStrikeOut}},
  };
  for (const Case& c : cases) {
    TvFontItem item("Arial", 10, c.Style);
    EXPECT_EQ(item.FontStyle(), c.Styles) << int(c.Style);
  }
}

TEST(FontItemTest, SetFontStyleClearsBitsFourToSeven) {
  TvFontItem item("Arial", 10, 0xF0);
  item.SetFontStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
  // Bold is bit 0 and underline bit 2, so 0x01 | 0x04 = 0x05; the high nibble of 0xF0 is gone.
  EXPECT_EQ(item.Style, 0x05);
}

}  // namespace
}  // namespace vessa
