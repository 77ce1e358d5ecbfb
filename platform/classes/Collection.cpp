/*
 * Each item lives in a unique_ptr in FItems and keeps a back pointer to its collection, which is
 * set before the item joins the list. Adding, deleting, clearing or assigning items, and any
 * change an item announces, goes through TCollection::Changed, which calls the SetOnChange handler
 * if one is set.
 */
#include "platform/classes/Collection.h"

#include <algorithm>

namespace vessa {

int TCollectionItem::Index() const {
  if (FCollection == nullptr) return -1;
  const auto& items = FCollection->FItems;
  // The search compares addresses. An item whose back pointer is already set but that is not in
  // the list yet, as during Assign, gets -1.
  auto it = std::find_if(items.begin(), items.end(),
                         [this](const auto& item) { return item.get() == this; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::Changed() const {
  if (FCollection != nullptr) FCollection->Changed();
}

TCollection::TCollection(TCollectionItemClass itemClass) : FItemClass(itemClass) {}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError();
  return FItems[static_cast<std::size_t>(index)].get();
}

TCollectionItem* TCollection::Add() {
  std::unique_ptr<TCollectionItem> item = FItemClass.Create();
  item->FCollection = this;
  FItems.push_back(std::move(item));
  Changed();
  return FItems.back().get();
}

void TCollection::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError();
  // Erasing frees the item, and later items shift down: deleting index 1 of three moves the old
  // index 2 to 1.
  FItems.erase(FItems.begin() + index);
  Changed();
}

void TCollection::Clear() {
  // An empty collection sends no change notice.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TCollection::Assign(const TPersistent& source) {
  if (!Is<TCollection>(&source)) AssignError(source);
  const auto& other = static_cast<const TCollection&>(source);
  if (&other == this) return;
  // Built aside first, so a failing item assignment leaves this collection as it was.
  std::vector<std::unique_ptr<TCollectionItem>> items;
  for (const auto& sourceItem : other.FItems) {
    std::unique_ptr<TCollectionItem> item = FItemClass.Create();
    item->FCollection = this;
    item->Assign(*sourceItem);
    items.push_back(std::move(item));
  }
  FItems = std::move(items);
  Changed();
}

void TCollection::Changed() const {
  if (FOnChange) FOnChange();
}

}  // namespace vessa
