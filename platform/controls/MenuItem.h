#pragma once

// TMenuItem: one entry of a menu, which may hold sub-items. Menu items are owned by their
// form like any component; the parent item (or the main menu) only holds them, in order.

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Event.h"
#include "platform/controls/Backend.h"

namespace vessa {

class TMainMenu;

class TMenuItem : public TComponent {
  VESSA_PUBLISHED_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* owner);
  // Leaves its parent item, leaves its sub-items without a parent and tells the backend.
  ~TMenuItem() override;

  // "-" makes the item a separator line.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string hint);
  // Checking a radio item unchecks the other radio items of its group (same GroupIndex)
  // under the same parent. Choosing an item does not check it: handlers do.
  bool Checked() const { return FChecked; }
  void SetChecked(bool checked);
  // A radio item shows its check mark as a dot.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool radioItem);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int groupIndex);

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent event) { FOnClick = std::move(event); }
  // Chooses the item: runs OnClick.
  void Click();

  int Count() const { return static_cast<int>(FItems.size()); }
  // The sub-item at `index`; EListError outside the list.
  TMenuItem* Items(int index) const;
  int IndexOf(const TMenuItem* item) const;
  // Adds `item` last (Insert: at `index`), taking it from its former parent. An item that
  // is this item or holds it raises EInvalidOperation; an index outside 0 to Count raises
  // EListError.
  void Add(TMenuItem* item) { Insert(Count(), item); }
  void Insert(int index, TMenuItem* item);
  // Takes `item` out of the sub-items without freeing it.
  void Remove(TMenuItem* item);

  // The parent item; for a top-level item the main menu's root item; null when the item is
  // in no menu.
  TMenuItem* Parent() const { return FParent; }
  // The main menu that holds the item through its parents, or null.
  TMainMenu* GetParentMenu() const;

  // Form storage nests an item inside its parent item, or inside the main menu for a
  // top-level item; any other parent raises EInvalidOperation.
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  // The sub-items that `root` owns, in order.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 private:
  friend class TMainMenu;

  void Changed(TChange change) { NotifyChanged(*this, change); }
  void TurnSiblingsOff();

  std::string FCaption;
  std::string FHint;
  bool FChecked = false;
  bool FRadioItem = false;
  int FGroupIndex = 0;
  TNotifyEvent FOnClick;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
  TMainMenu* FMenu = nullptr;  // set on a main menu's root item only
};

}  // namespace vessa
