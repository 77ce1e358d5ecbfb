/*
 * Publishes an image's picture and stretch flag. A change of the picture, through its OnChange, or
 * a change of Stretch reports a Picture change so the backend redraws.
 */
#include "platform/controls/Image.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TImage,
  Property("Picture", &Self::Picture),
  Property("Stretch", &Self::Stretch, &Self::SetStretch).DefaultValue(false))
// clang-format on

TImage::TImage(TComponent* owner) : TControl(owner), FPicture(std::make_unique<TPicture>()) {
  FPicture->SetOnChange([this] { Changed(TChange::Picture); });
}

void TImage::SetStretch(bool stretch) {
  if (stretch == FStretch) return;
  FStretch = stretch;
  Changed(TChange::Picture);
}

}  // namespace vessa
