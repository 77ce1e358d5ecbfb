/*
 * Keeps each string and its optional object in one vector, and each change of the strings ends in
 * Changed. Once sorted, the vector stays in AnsiCompareText order and is searched by halves
 * through FindSorted, while Insert and PutString refuse. With OwnsObjects set, each path that
 * drops or replaces an object deletes it.
 */
#include "platform/classes/StringList.h"

#include <algorithm>

#include "platform/classes/SortedSearch.h"

namespace vessa {

TStringList::~TStringList() {
  for (auto& item : FItems) FreeObject(item.Object);
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return FItems[static_cast<std::size_t>(index)].Str;
}

void TStringList::PutString(int index, std::string s) {
  CheckIndex(index, Count());
  if (FSorted) throw Exception("Operation not allowed on sorted list");
  FItems[static_cast<std::size_t>(index)].Str = std::move(s);
  Changed();
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index, Count());
  return FItems[static_cast<std::size_t>(index)].Object;
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index, Count());
  TObject*& slot = FItems[static_cast<std::size_t>(index)].Object;
  // Giving the same object again keeps it alive; only a different object frees the old one.
  if (slot != object) FreeObject(slot);
  slot = object;
}

void TStringList::Insert(int index, std::string s) {
  if (FSorted) throw Exception("Operation not allowed on sorted list");
  CheckIndex(index, Count() + 1);
  FItems.insert(FItems.begin() + index, TItem{std::move(s)});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  TObject* object = FItems[static_cast<std::size_t>(index)].Object;
  FItems.erase(FItems.begin() + index);
  FreeObject(object);
  Changed();
}

void TStringList::Clear() {
  // The list is empty before any object is deleted, so code run by a deletion sees no entries;
  // clear() follows because a moved-from vector's contents are unspecified.
  auto items = std::move(FItems);
  FItems.clear();
  for (auto& item : items) FreeObject(item.Object);
  Changed();
}

int TStringList::Add(std::string s) {
  if (!FSorted) return TStrings::Add(std::move(s));
  int index;
  // Strings that arrive in order append without a search.
  if (FItems.empty() || AnsiCompareText(FItems.back().Str, s) < 0) {
    index = Count();
  } else if (Find(s, index)) {
    if (FDuplicates == TDuplicates::Ignore) return index;
    if (FDuplicates == TDuplicates::Error) {
      throw EListError("String list does not allow duplicates");
    }
  }
  FItems.insert(FItems.begin() + index, TItem{std::move(s)});
  Changed();
  return index;
}

int TStringList::IndexOf(std::string_view s) const {
  if (!FSorted) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

bool TStringList::Find(std::string_view s, int& index) const {
  return FindSorted(
      Count(),
      [this](int i) -> std::string_view { return FItems[static_cast<std::size_t>(i)].Str; }, s,
      index);
}

void TStringList::SetSorted(bool sorted) {
  if (sorted && !FSorted) {
    // Stable, so entries equal under AnsiCompareText keep their relative order; Changed runs only
    // when sorting is switched on, not when it is switched off or set again.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) {
      return AnsiCompareText(a.Str, b.Str) < 0;
    });
    Changed();
  }
  FSorted = sorted;
}

void TStringList::FreeObject(TObject* object) const {
  if (FOwnsObjects) delete object;
}

}  // namespace vessa
