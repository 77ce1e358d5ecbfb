#pragma once

// TMainMenu: a form's menu bar. Its top-level items hang under a root item that the menu
// owns and that no one else sees: the items themselves are owned by the form.

#include <functional>

#include "platform/classes/Component.h"
#include "platform/controls/MenuItem.h"

namespace vessa {

class TMainMenu : public TComponent {
  VESSA_CLASS(TMainMenu, TComponent)

 public:
  explicit TMainMenu(TComponent* owner);
  // Leaves its top-level items in no menu and tells the backend.
  ~TMainMenu() override;

  // The root item: its sub-items are the menu bar's entries. Unnamed and owned by the menu
  // alone, so that walks over the form's components never meet it.
  TMenuItem* Items() const { return FItems.get(); }

  // The top-level items that `root` owns, in order.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 private:
  TComponentPtr<TMenuItem> FItems;
};

}  // namespace vessa
