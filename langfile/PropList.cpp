#include "langfile/PropList.h"

#include <bit>
#include <limits>

#include "langfile/LangFormat.h"
#include "platform/classes/SortedSearch.h"

namespace vessa {

namespace {

// Below this many paths a binary search is as quick as hashing the path.
constexpr int kLeastHashed = 8;

}  // namespace

std::string_view TvPropList::Path(const TItem& item) const {
  if (item.InFile) return {FFileBytes + item.At, item.Size};
  return FOwnedPaths[item.At];
}

const TvPropList::TItem& TvPropList::Item(int index) const {
  FileEntriesOnce();
  if (index < 0 || index >= static_cast<int>(FItems.size())) throw EListError();
  return FItems[static_cast<std::size_t>(index)];
}

int TvPropList::Count() const {
  FileEntriesOnce();
  return static_cast<int>(FItems.size());
}

std::string_view TvPropList::Strings(int index) const { return Path(Item(index)); }

std::uint16_t TvPropList::Idents(int index) const { return Item(index).Ident; }

bool TvPropList::Find(std::string_view path, int& index) const {
  FileEntriesOnce();
  return Search(path, index);
}

bool TvPropList::Search(std::string_view path, int& index) const {
  return FindSorted(
      static_cast<int>(FItems.size()),
      [this](int i) { return Path(FItems[static_cast<std::size_t>(i)]); }, path, index);
}

int TvPropList::IndexOf(std::string_view path) const {
  FileEntriesOnce();
  if (FHashIndex.empty()) {
    int index;
    return Search(path, index) ? index : -1;
  }
  const std::uint64_t hash = AnsiTextHash(path);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = FHashIndex.size() - 1;
  // The index is at most half full, so the probe meets an empty slot.
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const TSlot slot = FHashIndex[s];
    if (slot.PositionPlusOne == 0) return -1;
    if (slot.Tag != tag) continue;
    const int index = static_cast<int>(slot.PositionPlusOne) - 1;
    const std::string_view found = Path(FItems[static_cast<std::size_t>(index)]);
    if (found == path || AnsiCompareText(found, path) == 0) return index;
  }
}

int TvPropList::File(std::string_view path, TItem item) {
  int index = static_cast<int>(FItems.size());
  // A file lists a component's paths in order, so a new path usually goes last: one
  // comparison with the last path instead of a search.
  const bool last = FItems.empty() || AnsiCompareText(Path(FItems.back()), path) < 0;
  if (!last && Search(path, index)) {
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
  PrepareChange();
  return File(path, TItem{0, 0, false, ident});
}

void TvPropList::AddFileEntries(std::size_t at, int count) {
  if (count == 0) return;
  FFileEntries.push_back({at, count});
  FFiled.store(false, std::memory_order_release);
}

void TvPropList::FileEntriesLocked() const {
  const std::lock_guard lock(FFiling);
  if (FFiled.load(std::memory_order_relaxed)) return;
  // Filing changes how the list holds its paths, not which paths it holds: to its readers the
  // list held them from the load on.
  const_cast<TvPropList*>(this)->FileEntries();
  FFiled.store(true, std::memory_order_release);
}

void TvPropList::FileEntries() {
  std::size_t total = FItems.size();
  for (const TFileEntries& entries : FFileEntries) total += static_cast<std::size_t>(entries.Count);
  FItems.reserve(total);
  for (const TFileEntries& entries : FFileEntries) {
    const char* entry = FFileBytes + entries.At;
    for (int i = 0; i < entries.Count; ++i) {
      const auto size = static_cast<std::uint8_t>(*entry);
      const std::string_view path(entry + 1, size);
      FileEntry(path, LangFormat::WordAt(entry + 1 + size));
      entry += 1 + size + 2;
    }
  }
  FFileEntries = {};
  BuildHashIndex();
}

void TvPropList::FileEntry(std::string_view path, std::uint16_t ident) {
  const auto at = static_cast<std::size_t>(path.data() - FFileBytes);
  // A path beyond what 32 bits can reach (a file of over 4 GiB) is copied instead.
  if (at > std::numeric_limits<std::uint32_t>::max()) {
    File(path, TItem{0, 0, false, ident});
    return;
  }
  File(path,
       TItem{static_cast<std::uint32_t>(at), static_cast<std::uint8_t>(path.size()), true, ident});
}

void TvPropList::BuildHashIndex() {
  FHashIndex = {};
  if (FItems.size() < kLeastHashed) return;
  FHashIndex.resize(std::bit_ceil(FItems.size() * 2));
  const std::size_t mask = FHashIndex.size() - 1;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const std::uint64_t hash = AnsiTextHash(Path(FItems[i]));
    std::size_t s = hash & mask;
    while (FHashIndex[s].PositionPlusOne != 0) s = (s + 1) & mask;
    FHashIndex[s] = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(i + 1)};
  }
}

void TvPropList::PrepareChange() {
  FileEntriesOnce();
  FHashIndex = {};
}

void TvPropList::Delete(int index) {
  PrepareChange();
  const TItem item = Item(index);
  if (!item.InFile) FOwnedPaths[item.At] = std::string();
  FItems.erase(FItems.begin() + index);
}

}  // namespace vessa
