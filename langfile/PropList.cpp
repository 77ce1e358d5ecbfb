#include "langfile/PropList.h"

#include <limits>

#include "platform/classes/SortedSearch.h"

namespace vessa {

std::string_view TvPropList::Path(const TItem& item) const {
  if (item.InFile) return {FFileBytes + item.At, item.Size};
  return FOwnedPaths[item.At];
}

const TvPropList::TItem& TvPropList::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError();
  return FItems[static_cast<std::size_t>(index)];
}

std::string_view TvPropList::Strings(int index) const { return Path(Item(index)); }

std::uint16_t TvPropList::Idents(int index) const { return Item(index).Ident; }

bool TvPropList::Find(std::string_view path, int& index) const {
  return FindSorted(
      Count(), [this](int i) { return Path(FItems[static_cast<std::size_t>(i)]); }, path, index);
}

int TvPropList::File(std::string_view path, TItem item) {
  int index = Count();
  // A file lists a component's paths in order, so a new path usually goes last: one
  // comparison with the last path instead of a search.
  const bool last = FItems.empty() || AnsiCompareText(Path(FItems.back()), path) < 0;
  if (!last && Find(path, index)) {
    FItems[static_cast<std::size_t>(index)].Ident = item.Ident;
    return index;
  }
  if (!item.InFile) {
    item.At = static_cast<std::uint32_t>(FOwnedPaths.size());
    FOwnedPaths.emplace_back(path);
  }
  FItems.insert(FItems.begin() + index, item);
  return index;
}

int TvPropList::Add(std::string_view path, std::uint16_t ident) {
  return File(path, TItem{0, 0, false, ident});
}

int TvPropList::AddFromFile(std::string_view path, std::uint16_t ident) {
  const auto at = static_cast<std::size_t>(path.data() - FFileBytes);
  // A path beyond what 32 bits can reach (a file of over 4 GiB) is copied instead.
  if (at > std::numeric_limits<std::uint32_t>::max()) return Add(path, ident);
  return File(path, TItem{static_cast<std::uint32_t>(at), static_cast<std::uint8_t>(path.size()),
                          true, ident});
}

void TvPropList::Delete(int index) {
  const TItem item = Item(index);
  if (!item.InFile) FOwnedPaths[item.At] = std::string();
  FItems.erase(FItems.begin() + index);
}

}  // namespace vessa
