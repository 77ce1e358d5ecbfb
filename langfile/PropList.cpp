#include "langfile/PropList.h"

#include <bit>
#include <limits>
#include <span>

#include "langfile/LangFormat.h"
#include "platform/classes/SortedSearch.h"

namespace vessa {

namespace {

// Below this many paths a binary search is as quick as hashing the path.
constexpr std::size_t kLeastHashed = 8;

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
  int index;
  return Search(path, index) ? index : -1;
}

int TvPropList::IdentOf(std::string_view path) const {
  if (Hashed()) return HashedIdentOf(path);
  const int index = IndexOf(path);
  return index == -1 ? -1 : FItems[static_cast<std::size_t>(index)].Ident;
}

int TvPropList::HashedIdentOf(std::string_view path) const {
  const std::uint64_t hash = AnsiTextHash(path);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = FHashIndex.size() - 1;
  // The index is at most half full, so the probe meets an empty slot.
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const TSlot slot = FHashIndex[s];
    if (slot.EntryPlusOne == 0) return -1;
    if (slot.Tag != tag) continue;
    const char* entry = FFileBytes + (slot.EntryPlusOne - 1);
    const auto size = static_cast<std::uint8_t>(*entry);
    const std::string_view found(entry + 1, size);
    if (found == path || AnsiCompareText(found, path) == 0) {
      return LangFormat::WordAt(entry + 1 + size);
    }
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
  // A list changed since it was read has no index, and gets none.
  if (!FChanged) FHashState.store(THashState::Unbuilt, std::memory_order_release);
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
  // The entries noted since the last filing.
  const auto unfiled = std::span(FFileEntries).subspan(FFiledEntries);
  std::size_t total = FItems.size();
  for (const TFileEntries& entries : unfiled) total += static_cast<std::size_t>(entries.Count);
  FItems.reserve(total);
  ForEachFileEntry(unfiled, [this](const char* entry, std::string_view path) {
    FileEntry(path, LangFormat::WordAt(entry + 1 + path.size()));
  });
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

bool TvPropList::BuildHashIndexLocked() const {
  const std::lock_guard lock(FFiling);
  THashState state = FHashState.load(std::memory_order_relaxed);
  // The index changes how the list finds its paths, not which paths it holds.
  if (state == THashState::Unbuilt) state = const_cast<TvPropList*>(this)->BuildHashIndex();
  FHashState.store(state, std::memory_order_release);
  return state == THashState::Built;
}

TvPropList::THashState TvPropList::BuildHashIndex() {
  std::size_t total = 0;
  for (const TFileEntries& entries : FFileEntries) {
    total += static_cast<std::size_t>(entries.Count);
    // An entry beyond what a slot's 32 bits reach (a file of over 4 GiB) is found by the
    // sorted search instead; an entry holds at most 258 bytes.
    if (entries.At + static_cast<std::size_t>(entries.Count) * 258 >=
        std::numeric_limits<std::uint32_t>::max()) {
      return THashState::None;
    }
  }
  if (total < kLeastHashed) return THashState::None;
  FHashIndex.assign(std::bit_ceil(total * 2), TSlot{0, 0});
  ForEachFileEntry(FFileEntries,
                   [this](const char* entry, std::string_view path) { HashEntry(entry, path); });
  return THashState::Built;
}

void TvPropList::HashEntry(const char* entry, std::string_view path) {
  const std::uint64_t hash = AnsiTextHash(path);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  const auto entryPlusOne = static_cast<std::uint32_t>(entry - FFileBytes + 1);
  const std::size_t mask = FHashIndex.size() - 1;
  std::size_t s = hash & mask;
  for (; FHashIndex[s].EntryPlusOne != 0; s = (s + 1) & mask) {
    if (FHashIndex[s].Tag != tag) continue;
    const char* other = FFileBytes + (FHashIndex[s].EntryPlusOne - 1);
    const std::string_view otherPath(other + 1, static_cast<std::uint8_t>(*other));
    // A damaged file's repeat of a path (in any letter case): filing keeps the first path's
    // text with the later identifier, so the later entry answers.
    if (AnsiCompareText(otherPath, path) == 0) break;
  }
  FHashIndex[s] = {tag, entryPlusOne};
}

void TvPropList::PrepareChange() {
  FileEntriesOnce();
  FChanged = true;
  FHashState.store(THashState::None, std::memory_order_relaxed);
  FHashIndex = {};
  FFileEntries = {};
  FFiledEntries = 0;
}

void TvPropList::Delete(int index) {
  PrepareChange();
  const TItem item = Item(index);
  if (!item.InFile) FOwnedPaths[item.At] = std::string();
  FItems.erase(FItems.begin() + index);
}

}  // namespace vessa
