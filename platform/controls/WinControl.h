#pragma once

// TWinControl: a control that can hold other controls (a form, a panel) and that the user
// reaches with the Tab key. It holds its children in the order they entered it; it does not
// own them.

#include <functional>
#include <vector>

#include "platform/controls/Control.h"

namespace vessa {

class TWinControl : public TControl {
  VESSA_PUBLISHED_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  // Destroys what the container owns first, while it is whole, so that a form's controls go
  // before their window; children owned elsewhere are left without a parent.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // The child at `index`, in the order the children entered; EListError outside the list.
  TControl* Controls(int index) const;

  // The position in the Tab order among its parent's children; -1 when not set.
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int tabOrder);

  // The children that `root` owns, in order: form storage nests them inside this control.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  friend class TControl;

  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);

  std::vector<TControl*> FControls;
  int FTabOrder = -1;
};

}  // namespace vessa
