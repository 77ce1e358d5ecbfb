#pragma once

// TImage: shows a picture, at its own size from the top left or stretched to the bounds.

#include <memory>

#include "platform/controls/Control.h"
#include "platform/controls/Picture.h"

namespace vessa {

class TImage : public TControl {
  VESSA_PUBLISHED_CLASS(TImage, TControl)

 public:
  explicit TImage(TComponent* owner);

  // The picture, owned by the image; every change shows at once.
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const TPicture& picture) { FPicture->Assign(picture); }
  // Whether the picture is scaled to fill the image's bounds.
  bool Stretch() const { return FStretch; }
  void SetStretch(bool stretch);

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
};

}  // namespace vessa
