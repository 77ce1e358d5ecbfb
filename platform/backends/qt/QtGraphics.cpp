#include "platform/backends/qt/QtGraphics.h"

#include <cstring>

namespace vessa {

QColor ToQColor(TColor color) {
  if (color == clNone || color == clDefault) return {};
  const TRgb rgb = ColorToRgb(color);
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

QImage ToQImage(const TPicture& picture) {
  if (picture.Empty()) return {};
  // ARGB32 keeps every pixel as one 0xAARRGGBB word, the picture's own layout.
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
  if (image.isNull()) return {};  // too large for Qt to allocate
  const std::uint32_t* source = picture.Pixels().data();
  const auto rowBytes = static_cast<std::size_t>(picture.Width()) * sizeof(std::uint32_t);
  for (int y = 0; y < picture.Height(); ++y) {
    std::memcpy(image.scanLine(y), source + static_cast<std::size_t>(y) * picture.Width(),
                rowBytes);
  }
  return image;
}

}  // namespace vessa
