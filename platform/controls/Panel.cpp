/*
 * Publishes a panel's caption and two bevels, and routes both bevel setters through one shared
 * step.
 */
#include "platform/controls/Panel.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TPanel,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("BevelInner", &Self::BevelInner, &Self::SetBevelInner).DefaultValue(TBevelCut::bvNone),
  Property("BevelOuter", &Self::BevelOuter, &Self::SetBevelOuter).DefaultValue(TBevelCut::bvRaised))
// clang-format on

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {}

void TPanel::SetBevelInner(TBevelCut bevel) { SetBevel(FBevelInner, bevel); }

void TPanel::SetBevelOuter(TBevelCut bevel) { SetBevel(FBevelOuter, bevel); }

// Takes the field by reference so both setters share it; setting the value it already has sends no
// Style change.
void TPanel::SetBevel(TBevelCut& bevel, TBevelCut value) {
  if (bevel == value) return;
  bevel = value;
  Changed(TChange::Style);
}

}  // namespace vessa
