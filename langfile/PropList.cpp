#include "langfile/PropList.h"

#include "platform/classes/SortedSearch.h"

namespace vessa {

const TvPropList::TItem& TvPropList::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError();
  return FItems[static_cast<std::size_t>(index)];
}

const std::string& TvPropList::Strings(int index) const { return Item(index).Path; }

std::uint16_t TvPropList::Idents(int index) const { return Item(index).Ident; }

bool TvPropList::Find(std::string_view path, int& index) const {
  return FindSorted(
      Count(),
      [this](int i) -> std::string_view { return FItems[static_cast<std::size_t>(i)].Path; }, path,
      index);
}

int TvPropList::Add(std::string_view path, std::uint16_t ident) {
  int index = Count();
  // A file lists a component's paths in order, so a new path usually goes last: one
  // comparison with the last path instead of a search.
  const bool last = FItems.empty() || AnsiCompareText(FItems.back().Path, path) < 0;
  if (!last && Find(path, index)) {
    FItems[static_cast<std::size_t>(index)].Ident = ident;
    return index;
  }
  FItems.insert(FItems.begin() + index, TItem{std::string(path), ident});
  return index;
}

void TvPropList::Delete(int index) {
  Item(index);
  FItems.erase(FItems.begin() + index);
}

}  // namespace vessa
