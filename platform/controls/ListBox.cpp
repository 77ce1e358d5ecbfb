/*
 * Keeps a list box's strings and its selected index, and reports changes of either to the backend.
 */
#include "platform/controls/ListBox.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TListBox,
  Property("Items", &Self::Items),
  Property("ItemIndex", &Self::ItemIndex, &Self::SetItemIndex).DefaultValue(-1))
// clang-format on

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TStringList>()) {
  SetColor(clWindow);
  FItems->SetOnChange([this] { ItemsChanged(); });
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= FItems->Count()) throw EListError();
  if (index == FItemIndex) return;
  FItemIndex = index;
  Changed(TChange::ItemIndex);
}

void TListBox::ItemsChanged() {
  Changed(TChange::Items);
  // When the list shrinks under the selection, it falls back to -1. Example: item 4 selected and
  // the list cut to 3 items clears it.
  if (FItemIndex >= FItems->Count()) SetItemIndex(-1);
}

}  // namespace vessa
