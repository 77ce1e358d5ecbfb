/*
 * Keeps a picture as a width, a height and row-major 32-bit pixels, and converts it to and from
 * the little-endian bytes that form storage keeps. SetPixels is the one place that changes the
 * picture. Clear, SetData and Assign all go through it, so its checks and the change notification
 * apply to each. SetData checks the header and the length before building any pixels, so bad data
 * leaves the picture unchanged.
 */
#include "platform/controls/Picture.h"

#include <limits>

namespace vessa {

namespace {

// Width and height, one 32-bit number each.
constexpr std::size_t kHeaderSize = 8;

// Lowest byte first: 0x01020304 appends 04, 03, 02, 01.
void PutUInt32(TBytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// Reads byte offset+3 down to offset, shifting each in, which undoes PutUInt32; the caller must
// have four bytes there.
std::uint32_t GetUInt32(const TBytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

[[noreturn]] void InvalidData() { throw EInvalidGraphic("Invalid picture data"); }

}  // namespace

// clang-format off
VESSA_PUBLISHED(TPicture,
  Property("Data", &Self::Data, &Self::SetData))
// clang-format on

void TPicture::SetPixels(int width, int height, std::vector<std::uint32_t> pixels) {
  // 0 by 0 is the only shape allowed a zero side, and it then needs an empty pixel list; 0 by 5 is
  // rejected.
  const bool empty = width == 0 && height == 0;
  if (!empty && (width <= 0 || height <= 0)) InvalidData();
  // Computed in 64 bits so that two int sides cannot overflow the product.
  if (static_cast<std::uint64_t>(pixels.size()) !=
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height)) {
    InvalidData();
  }
  FWidth = width;
  FHeight = height;
  FPixels = std::move(pixels);
  // Notifies only after all three fields hold the new picture.
  if (FOnChange) FOnChange();
}

TBytes TPicture::Data() const {
  TBytes bytes;
  // No picture is stored as no bytes, which SetData reads back as Clear.
  if (Empty()) return bytes;
  bytes.reserve(kHeaderSize + FPixels.size() * 4);
  PutUInt32(bytes, static_cast<std::uint32_t>(FWidth));
  PutUInt32(bytes, static_cast<std::uint32_t>(FHeight));
  for (std::uint32_t pixel : FPixels) PutUInt32(bytes, pixel);
  return bytes;
}

void TPicture::SetData(TBytes data) {
  if (data.empty()) {
    Clear();
    return;
  }
  if (data.size() < kHeaderSize) InvalidData();
  const std::uint32_t width = GetUInt32(data, 0);
  const std::uint32_t height = GetUInt32(data, 4);
  constexpr std::uint32_t kMaxSide = std::numeric_limits<int>::max();
  // Each side must fit in an int for the cast in the SetPixels call below.
  if (width > kMaxSide || height > kMaxSide) InvalidData();
  // Checked by division, so that no product of the two sides can overflow.
  const std::size_t pixelBytes = data.size() - kHeaderSize;
  // Width 0 is refused before any division. Example, width 2 and height 3: 24 pixel bytes give 6
  // pixels, 6/2 = 3 matches the height and 6%2 = 0 passes. With 28 bytes, 7/2 = 3 also matches,
  // but 7%2 = 1 rejects the data.
  if (pixelBytes % 4 != 0 || width == 0 || pixelBytes / 4 / width != height ||
      pixelBytes / 4 % width != 0) {
    InvalidData();
  }
  std::vector<std::uint32_t> pixels(pixelBytes / 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = GetUInt32(data, kHeaderSize + 4 * i);
  SetPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

void TPicture::Assign(const TPersistent& source) {
  if (!Is<TPicture>(&source)) AssignError(source);
  const auto& picture = static_cast<const TPicture&>(source);
  // The source's pixels go to a by-value parameter, so they are copied and this picture's OnChange
  // runs.
  SetPixels(picture.FWidth, picture.FHeight, picture.FPixels);
}

}  // namespace vessa
