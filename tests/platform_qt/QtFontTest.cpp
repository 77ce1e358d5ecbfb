/*
 * Checks how a framework font becomes a Qt font. FontFamiliesFor maps a face name to the list of
 * families to try, and ToQFont carries the size and style over. The fixture holds a Qt backend on
 * the offscreen display for each test, because the font database needs Qt running.
 */
#include <gtest/gtest.h>

#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFont.h"

namespace vessa {
namespace {

class QtFontTest : public ::testing::Test {
 protected:
  TQtBackend Backend{TQtDisplay::Offscreen};  // the font database needs Qt running
};

TEST_F(QtFontTest, FacesThatAreNotInstalledFallBackToTheirKind) {
  // Each case gives a face, the family expected first in its list and the generic kind expected
  // last. Only the two ends are checked, so the families between them may vary.
  struct {
    const char* Face;
    const char* First;
    const char* Generic;
  } const cases[] = {
      {"MS Sans Serif", "Liberation Sans", "sans-serif"},
      {"Tahoma", "Liberation Sans", "sans-serif"},
      {"Times New Roman", "Liberation Serif", "serif"},
      {"MS Serif", "Liberation Serif", "serif"},
      {"Courier New", "Liberation Mono", "monospace"},
      {"Acme Old Style Serif", "Liberation Serif", "serif"},
      {"Acme Sans Serif", "Liberation Sans", "sans-serif"},
      {"Acme Mono", "Liberation Mono", "monospace"},
      {"No Such Face", "Liberation Sans", "sans-serif"},
  };
  for (const auto& c : cases) {
    const QStringList families = FontFamiliesFor(c.Face);
    // An ASSERT rather than an EXPECT. With fewer than two families, first and last would be the
    // same entry or would not exist, so the whole test stops here.
    ASSERT_GE(families.size(), 2) << c.Face;
    EXPECT_EQ(families.first(), c.First) << c.Face;
    EXPECT_EQ(families.last(), c.Generic) << c.Face;
  }
  // A face that is installed maps to a list holding only itself, with no fallbacks added.
  EXPECT_EQ(FontFamiliesFor("DejaVu Serif"), QStringList{"DejaVu Serif"}) << "installed faces stay";
}

TEST_F(QtFontTest, SizeAndStyleCarryOver) {
  TFont font;
  font.SetName("Arial");
  font.SetSize(14);
  font.SetStyle(TFontStyles{TFontStyle::fsItalic, TFontStyle::fsStrikeOut});
  QFont shown = ToQFont(font);
  // Arial is expected to show as Liberation Sans, the same first family as the sans faces in the
  // table above.
  EXPECT_EQ(shown.families().first(), "Liberation Sans");
  EXPECT_EQ(shown.pointSize(), 14);
  EXPECT_FALSE(shown.bold());
  EXPECT_TRUE(shown.italic());
  EXPECT_FALSE(shown.underline());
  EXPECT_TRUE(shown.strikeOut());

  // A negative size is read as a pixel height, so -20 shows as a pixelSize of 20 rather than as a
  // point size.
  font.SetSize(-20);  // a height in pixels
  font.SetStyle(TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline});
  shown = ToQFont(font);
  EXPECT_EQ(shown.pixelSize(), 20);
  EXPECT_TRUE(shown.bold());
  EXPECT_TRUE(shown.underline());
  EXPECT_FALSE(shown.italic());
}

}  // namespace
}  // namespace vessa
