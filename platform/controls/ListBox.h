#pragma once

// TListBox: a list of strings in which the user selects one.

#include <memory>

#include "platform/classes/StringList.h"
#include "platform/controls/WinControl.h"

namespace vessa {

class TListBox : public TWinControl {
  VESSA_PUBLISHED_CLASS(TListBox, TWinControl)

 public:
  // Empty, nothing selected, in the window colour.
  explicit TListBox(TComponent* owner);

  // The list's strings, owned by the list box; every change shows at once.
  TStrings* Items() const { return FItems.get(); }
  // Replaces the strings with those of `items`.
  void SetItems(const TStrings& items) { FItems->Assign(items); }
  // The selected item, -1 for none. Setting it outside -1 to Count-1 raises EListError.
  // A change of the items keeps the selection while its index is still in the list.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);

 private:
  void ItemsChanged();

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
};

}  // namespace vessa
