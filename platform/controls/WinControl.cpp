/*
 * Keeps a container's list of child controls and passes font and colour changes down to them.
 * TControl, a friend, adds and removes itself through InsertControl and RemoveControl, so the list
 * is in entry order and holds pointers it does not own. The destructor frees the owned components
 * first, then clears the parent of any child still listed.
 */
#include "platform/controls/WinControl.h"

#include <algorithm>
#include <iterator>

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TWinControl,
  Property("Color", &Self::Color, &Self::SetColor).Stored(&Self::IsColorStored),
  Property("ParentColor", &Self::ParentColor, &Self::SetParentColor).DefaultValue(false),
  Property("Font", &Self::Font).Stored(&Self::IsFontStored),
  Property("ParentFont", &Self::ParentFont, &Self::SetParentFont).DefaultValue(true),
  Property("TabOrder", &Self::TabOrder, &Self::SetTabOrder).DefaultValue(-1))
// clang-format on

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Owned components go while the list is still whole; the children left afterwards belong to other
// owners.
TWinControl::~TWinControl() {
  Destroying();
  DestroyComponents();
  // Those children stay alive, so their parent pointer is cleared rather than left at this
  // container.
  for (TControl* control : FControls) control->FParent = nullptr;
  FControls.clear();
}

TControl* TWinControl::Controls(int index) const {
  // Valid indexes are 0 to ControlCount - 1.
  if (index < 0 || index >= ControlCount()) throw EListError();
  return FControls[static_cast<std::size_t>(index)];
}

void TWinControl::SetTabOrder(int tabOrder) {
  if (tabOrder == FTabOrder) return;
  FTabOrder = tabOrder;
  Changed(TChange::Style);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc,
                              TComponent* root) const {
  for (TControl* control : FControls) {
    // Children owned by a different root are skipped here.
    if (control->Owner() == root) proc(control);
  }
}

void TWinControl::FontChanged() {
  // Updates this control's own font first, so that children following their parent's font read the
  // new one.
  TControl::FontChanged();
  for (TControl* control : FControls) control->FollowParentFont();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* control : FControls) control->FollowParentColor();
}

void TWinControl::InsertControl(TControl& control) { FControls.push_back(&control); }

void TWinControl::RemoveControl(TControl& control) {
  // From the end: a form's controls go in the reverse order of their creation.
  const auto it = std::find(FControls.rbegin(), FControls.rend(), &control);
  // std::next(it).base() is the forward iterator of the found element; a control that is not
  // listed changes nothing.
  if (it != FControls.rend()) FControls.erase(std::next(it).base());
}

}  // namespace vessa
