/*
 * Tests TFont and colour resolution. A font name is cut to at most 31 bytes without splitting a
 * UTF-8 character, and an empty name keeps the default. The change callback fires once per real
 * change, and Assign copies every attribute. Update gathers its changes into a single notice, even
 * when it fails. System colours resolve to fixed RGB values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/graphics/Font.h"

namespace vessa {
namespace {

TEST(FontTest, NameIsCutAtACharacterBoundaryAndAnEmptyNameIgnored) {
  struct TCase {
    std::string Given;
    std::string Kept;
  };
  const std::string thirtyOne(31, 'a');
  // The limit is 31 bytes: "a" plus fifteen Ж is 1 + 30 = 31 bytes and is kept, while a sixteenth
  // Ж would reach 33 and is dropped.
  const TCase cases[] = {
      {"Arial", "Arial"},
      {thirtyOne, thirtyOne},
      {thirtyOne + "b", thirtyOne},
      // Fifteen two-byte letters fill 30 bytes; the sixteenth would end at byte 32.
      {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
      {"a" + std::string("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), "aЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
      {"", "MS Sans Serif"},
  };
  for (const TCase& c : cases) {
    TFont font;
    font.SetName(c.Given);
    EXPECT_EQ(font.Name(), c.Kept) << c.Given;
  }
}

TEST(FontTest, ChangesAreAnnouncedOnceAndAssignCopiesEverything) {
  TFont font;
  int changes = 0;
  font.SetOnChange([&] { ++changes; });
  font.SetSize(12);
  font.SetStyle({TFontStyle::fsBold, TFontStyle::fsStrikeOut});
  font.SetColor(clNavy);
  font.SetName("Arial");
  EXPECT_EQ(changes, 4);
  // Setting a value equal to the current one raises no notice, and neither does an empty name,
  // which is ignored.
  font.SetSize(12);
  font.SetName("");
  EXPECT_EQ(changes, 4);  // nothing changed

  TFont copy;
  int copyChanges = 0;
  copy.SetOnChange([&] { ++copyChanges; });
  // Assign announces once for all four attributes, and a second Assign of equal values announces
  // nothing.
  copy.Assign(font);
  EXPECT_EQ(copyChanges, 1);
  EXPECT_EQ(copy.Name(), "Arial");
  EXPECT_EQ(copy.Size(), 12);
  EXPECT_EQ(copy.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsStrikeOut}));
  EXPECT_EQ(copy.Color(), clNavy);
  copy.Assign(font);
  EXPECT_EQ(copyChanges, 1);

  // The style set is published under its element names.
  const TPropInfo& style = *GetPropInfo(font, "Style");
  // fsStrikeOut has ordinal 3, so the set value has bit 0 for fsBold and bit 3 for fsStrikeOut:
  // 0b1001 = 9.
  EXPECT_EQ(OrdinalName(style, 3), "fsStrikeOut");
  EXPECT_EQ(GetOrdProp(font, style), 0b1001);
}

TEST(FontTest, AnUpdateAnnouncesAllItsChangesOnce) {
  TFont font;
  int changes = 0;
  // The callback runs only when the outermost Update ends, so it already sees size 14, and the
  // nested Update adds no second notice.
  font.SetOnChange([&] {
    ++changes;
    EXPECT_EQ(font.Size(), 14) << "the notice comes after every change";
  });
  font.Update([](TFont& f) {
    f.SetName("Arial");
    f.SetSize(14);
    f.Update([](TFont& inner) { inner.SetStyle({TFontStyle::fsItalic}); });
  });
  EXPECT_EQ(changes, 1);
  font.Update([](TFont& f) {
    f.SetName("Arial");
    f.SetSize(14);
  });
  EXPECT_EQ(changes, 1) << "an update that changes nothing is not announced";

  // A failing update still announces what it changed, and the next setter notifies at once.
  EXPECT_THROW(font.Update([](TFont& f) {
    f.SetSize(14);
    f.SetColor(clRed);
    throw std::runtime_error("failed");
  }),
               std::runtime_error);
  EXPECT_EQ(changes, 2);
  font.SetColor(clBlue);
  EXPECT_EQ(changes, 3);
}

TEST(ColorTest, SystemColoursResolveToTheClassicScheme) {
  EXPECT_EQ(ColorToRgb(clNavy), (TRgb{0x00, 0x00, 0x80}));
  EXPECT_EQ(ColorToRgb(RgbColor(1, 2, 3)), (TRgb{1, 2, 3}));
  EXPECT_EQ(ColorToRgb(clAppWorkSpace), (TRgb{0xAB, 0xAB, 0xAB}));
  EXPECT_EQ(ColorToRgb(clBtnFace), (TRgb{0xF0, 0xF0, 0xF0}));
  // SystemColor(200) and clNone both resolve to a default-constructed TRgb.
  EXPECT_EQ(ColorToRgb(SystemColor(200)), TRgb{});
  EXPECT_EQ(ColorToRgb(clNone), TRgb{});
}

}  // namespace
}  // namespace vessa
