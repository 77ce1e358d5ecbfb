/*
 * Keeps a menu item's caption, hint and check state, and its place in a tree where each item holds
 * a list of children and a link to its parent. Insert and Remove keep the child list and the
 * parent link in step, and the destructor unlinks the item both ways before reporting to the
 * backend. Checked radio items with the same GroupIndex under one parent form a group: any call
 * that leaves an item checked and radio clears the others. The root item of a main menu carries
 * FMenu, which GetParentMenu and GetParentComponent use to name the menu instead of the hidden
 * root.
 */
#include "platform/controls/MenuItem.h"

#include <algorithm>

#include "platform/controls/Control.h"
#include "platform/controls/MainMenu.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TMenuItem,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Checked", &Self::Checked, &Self::SetChecked).DefaultValue(false),
  Property("GroupIndex", &Self::GroupIndex, &Self::SetGroupIndex).DefaultValue(0),
  Property("Hint", &Self::Hint, &Self::SetHint),
  Property("RadioItem", &Self::RadioItem, &Self::SetRadioItem).DefaultValue(false),
  Property("OnClick", &Self::OnClick, &Self::SetOnClick))
// clang-format on

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Unlinking both ways keeps the parent and the children from pointing at a destroyed item; the
  // children stay alive, with no parent.
  if (FParent != nullptr) FParent->Remove(this);
  for (TMenuItem* item : FItems) item->FParent = nullptr;
  FItems.clear();
  if (TBackend* backend = CurrentBackend()) backend->Destroyed(*this);
}

void TMenuItem::SetCaption(std::string caption) {
  if (caption == FCaption) return;
  FCaption = std::move(caption);
  Changed(TChange::Caption);
}

void TMenuItem::SetHint(std::string hint) {
  if (hint == FHint) return;
  FHint = std::move(hint);
  Changed(TChange::Hint);
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == FChecked) return;
  FChecked = checked;
  Changed(TChange::Checked);
  if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetRadioItem(bool radioItem) {
  if (radioItem == FRadioItem) return;
  FRadioItem = radioItem;
  Changed(TChange::Checked);
  if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetGroupIndex(int groupIndex) {
  if (groupIndex == FGroupIndex) return;
  FGroupIndex = groupIndex;
  Changed(TChange::Style);
  if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::Click() { FOnClick(this); }

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError();
  return FItems[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  // Walks up from this item. Finding `item` means it is this item or one of its ancestors, and
  // inserting it would make a cycle.
  for (const TMenuItem* inside = this; inside != nullptr; inside = inside->FParent) {
    if (inside == item) throw EInvalidOperation("A menu item cannot hold itself");
  }
  // An item moved within the same parent is removed first, so the last valid index is one less.
  // Example: with 3 children, moving one of them allows 0 to 2, while a new item allows 0 to 3.
  const int limit = Count() - (item->FParent == this ? 1 : 0);
  if (index < 0 || index > limit) throw EListError();
  if (item->FParent != nullptr) item->FParent->Remove(item);
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  item->Changed(TChange::Parent);
  if (item->FChecked && item->FRadioItem) item->TurnSiblingsOff();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  item->FParent = nullptr;
  item->Changed(TChange::Parent);
}

TMainMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->FParent != nullptr) root = root->FParent;
  return root->FMenu;
}

TComponent* TMenuItem::GetParentComponent() const {
  // A top-level item's parent is the hidden root, so the menu that owns that root is reported
  // instead; storage then nests the item under the menu.
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (parent == nullptr) {
    if (FParent != nullptr) FParent->Remove(this);
  } else if (Is<TMainMenu>(parent)) {
    static_cast<TMainMenu*>(parent)->Items()->Add(this);
  } else if (Is<TMenuItem>(parent)) {
    static_cast<TMenuItem*>(parent)->Add(this);
  } else {
    throw EInvalidOperation(parent->ClassName() + " cannot hold menu items");
  }
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TMenuItem* item : FItems) {
    // Items owned by any component other than `root` are skipped.
    if (item->Owner() == root) proc(item);
  }
}

void TMenuItem::TurnSiblingsOff() {
  if (FParent == nullptr) return;
  for (TMenuItem* sibling : FParent->FItems) {
    // Only checked radio items of the same group are changed, and only through the field, so
    // TurnSiblingsOff does not run again for them.
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex &&
        sibling->FChecked) {
      sibling->FChecked = false;
      sibling->Changed(TChange::Checked);
    }
  }
}

}  // namespace vessa
