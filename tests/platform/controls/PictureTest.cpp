/*
 * Checks that a picture's stored bytes read back to the same pixels. Damaged data, or a pixel
 * count that does not match the sides, raises EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include "platform/controls/Picture.h"

namespace vessa {
namespace {

TEST(PictureTest, DataRoundTripsAndDamagedDataChangesNothing) {
  TPicture picture;
  picture.SetPixels(2, 1, {0xFF0000FF, 0x80FFFFFF});
  const TBytes data = picture.Data();
  // Two four-byte pixels follow the header, which is why cutting four bytes leaves a pixel short.
  EXPECT_EQ(data.size(), 16u);

  TPicture copy;
  copy.SetData(data);
  EXPECT_EQ(copy.Width(), 2);
  EXPECT_EQ(copy.Height(), 1);
  EXPECT_EQ(copy.Pixels(), picture.Pixels());

  const TBytes damaged[] = {
      TBytes(data.begin(), data.begin() + 7),                        // cut inside the header
      TBytes(data.begin(), data.end() - 1),                          // cut inside a pixel
      TBytes(data.begin(), data.end() - 4),                          // a pixel short
      {0, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4},                          // no width
      {2, 0, 0, 0, 0, 0, 0, 0},                                      // no height
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4},  // sides beyond int
  };
  for (const TBytes& bytes : damaged) {
    EXPECT_THROW(copy.SetData(bytes), EInvalidGraphic) << bytes.size();
    // A failed SetData leaves the earlier picture untouched.
    EXPECT_EQ(copy.Pixels(), picture.Pixels());
  }
  EXPECT_THROW(copy.SetPixels(2, 2, {1, 2, 3}), EInvalidGraphic);

  // Empty data clears the picture, and an empty picture writes no bytes.
  copy.SetData({});
  EXPECT_TRUE(copy.Empty());
  EXPECT_TRUE(copy.Data().empty());
}

}  // namespace
}  // namespace vessa
