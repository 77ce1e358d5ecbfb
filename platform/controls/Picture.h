#pragma once

// TPicture: the image that a TImage shows, as plain pixels, so that every backend can paint
// it without a decoder. Form storage keeps it as binary data (Picture.Data).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/TypInfo.h"

namespace vessa {

class TPicture : public TPersistent {
  VESSA_PUBLISHED_CLASS(TPicture, TPersistent)

 public:
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FPixels.empty(); }
  // Row by row from the top, each pixel 0xAARRGGBB (alpha, red, green, blue).
  const std::vector<std::uint32_t>& Pixels() const { return FPixels; }
  // Takes a width by height picture; a pixel count other than width times height, or a
  // side that is negative or zero while the other is not, raises EInvalidGraphic.
  void SetPixels(int width, int height, std::vector<std::uint32_t> pixels);
  void Clear() { SetPixels(0, 0, {}); }

  // The stored form: width and height as 32-bit numbers, then every pixel as a 32-bit
  // number, all little-endian; empty for no picture. Data whose length does not match its
  // width and height raises EInvalidGraphic and leaves the picture as it was.
  TBytes Data() const;
  void SetData(TBytes data);

  void Assign(const TPersistent& source) override;

  // Change notification, called after every change; the image repaints through it.
  void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint32_t> FPixels;
  std::function<void()> FOnChange;
};

// Picture data that does not describe a picture.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
