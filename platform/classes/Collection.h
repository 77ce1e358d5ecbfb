#pragma once

// TCollection: an ordered list of items of one class that the collection owns, such as the
// columns of a list view. Items are persistent objects whose published properties form
// storage keeps, and which the property walk visits by their index.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"

namespace vessa {

class TCollection;

class TCollectionItem : public TPersistent {
  VESSA_CLASS(TCollectionItem, TPersistent)

 public:
  // The collection that owns the item; null until a collection adds it.
  TCollection* Collection() const { return FCollection; }
  // The item's position in its collection, or -1 when it has none.
  int Index() const;

 protected:
  // Descendants call this after a change of a property, so the collection announces it.
  void Changed() const;

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
};

// The class of a collection's items and how to make one; see CollectionItemClass.
struct TCollectionItemClass {
  const TClass* Class = nullptr;
  std::unique_ptr<TCollectionItem> (*Create)() = nullptr;
};

// The item class TItem, constructed without arguments.
template <class TItem>
TCollectionItemClass CollectionItemClass() {
  return {&TItem::StaticClass(),
          []() -> std::unique_ptr<TCollectionItem> { return std::make_unique<TItem>(); }};
}

class TCollection : public TPersistent {
  VESSA_CLASS(TCollection, TPersistent)

 public:
  // A collection whose items are of `itemClass`:
  //   TCollection FColumns{CollectionItemClass<TListColumn>()};
  explicit TCollection(TCollectionItemClass itemClass);

  const TClass& ItemClass() const { return *FItemClass.Class; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at `index`; EListError ("List index out of bounds") outside the list.
  TCollectionItem* Items(int index) const;
  // Appends a new item of the item class, owned by the collection.
  TCollectionItem* Add();
  // Frees the item at `index`; EListError outside the list.
  void Delete(int index);
  // Frees every item.
  void Clear();

  // Makes this collection a copy of `source`, a collection: as many new items as it has, each
  // assigned from the source item at the same index.
  void Assign(const TPersistent& source) override;

  // Change notification, called after items are added, deleted or assigned and after an
  // item announces a change. Controls mirror their items through it.
  void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

 private:
  friend class TCollectionItem;
  void Changed() const;

  TCollectionItemClass FItemClass;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
  std::function<void()> FOnChange;
};

}  // namespace vessa
