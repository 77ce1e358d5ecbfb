/*
 * Publishes a label's caption, colour, font and display flags; Color and Font are written only
 * when they are not taken from the parent. The three flags share SetFlag, which stores a new value
 * and reports a Style change, and does nothing when the value is unchanged.
 */
#include "platform/controls/Label.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TLabel,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Color", &Self::Color, &Self::SetColor).Stored(&Self::IsColorStored),
  Property("ParentColor", &Self::ParentColor, &Self::SetParentColor).DefaultValue(true),
  Property("Font", &Self::Font).Stored(&Self::IsFontStored),
  Property("ParentFont", &Self::ParentFont, &Self::SetParentFont).DefaultValue(true),
  Property("AutoSize", &Self::AutoSize, &Self::SetAutoSize).DefaultValue(true),
  Property("WordWrap", &Self::WordWrap, &Self::SetWordWrap).DefaultValue(false),
  Property("Transparent", &Self::Transparent, &Self::SetTransparent).DefaultValue(false))
// clang-format on

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetParentColor(true); }

void TLabel::SetAutoSize(bool autoSize) { SetFlag(FAutoSize, autoSize); }

void TLabel::SetWordWrap(bool wordWrap) { SetFlag(FWordWrap, wordWrap); }

void TLabel::SetTransparent(bool transparent) { SetFlag(FTransparent, transparent); }

void TLabel::SetFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  Changed(TChange::Style);
}

}  // namespace vessa
