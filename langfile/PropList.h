#pragma once

// The sorted list of one component's property paths, each carrying its identifier. Paths
// stand in ascending AnsiCompareText order and are unique under that comparison. A path
// loaded from a file views the file's bytes; one added otherwise is a copy the list owns.
//
// Loading only notes where a component's entries stand in the file; they are filed when the
// list is first read, so that a program pays only for the forms it shows. A list read from a
// file is also indexed by hash, until its first change, for the look-ups of a form's walk
// (IdentOf): the index is built from the file's entries where they stand, at the first such
// look-up, without filing them.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace vessa {

class TvPropList : public TObject {
  VESSA_CLASS(TvPropList, TObject)

 public:
  // `fileBytes` are the bytes of the loaded file that AddFileEntries names; not owned, they
  // must outlive the list. Null for a list that copies every path.
  explicit TvPropList(const char* fileBytes = nullptr) : FFileBytes(fileBytes) {}

  int Count() const;
  // The path at `index`; raises EListError ("List index out of bounds") outside the list.
  std::string_view Strings(int index) const;
  // The identifier filed with the path at `index`; raises EListError outside the list.
  std::uint16_t Idents(int index) const;
  // Binary search: true with `index` at the match, or false with `index` where `path` goes.
  bool Find(std::string_view path, int& index) const;
  // The position of `path` (in any letter case), or -1: what Find gives.
  int IndexOf(std::string_view path) const;
  // The identifier filed with `path` (in any letter case), or -1: what Idents gives at
  // IndexOf. A list read from a file and not changed since answers by hash, without filing
  // its entries.
  int IdentOf(std::string_view path) const;
  // Files `path` under `ident`: a new path goes to its place, a present one (in any letter
  // case) keeps its text and takes the new identifier. Gives the path's position.
  int Add(std::string_view path, std::uint16_t ident);
  // Notes `count` entries of a file's property index that stand in the file bytes from
  // offset `at` on, each a length byte, the path and its 16-bit identifier, whose bounds the
  // reader checked. They are filed in order, as Add files them, when the list is first read.
  void AddFileEntries(std::size_t at, int count);
  void Delete(int index);
  // Calls `visit` with each path of the list, in no set order. A list that answers IdentOf by
  // hash is read where its entries stand in the file, without filing them.
  template <class Visit>
  void ForEachPath(Visit&& visit) const {
    if (Hashed()) {
      ForEachFileEntry(FFileEntries, [&visit](const char*, std::string_view path) { visit(path); });
      return;
    }
    FileEntriesOnce();
    for (const TItem& item : FItems) visit(Path(item));
  }

 private:
  // Eight bytes a path: a file's index holds tens of thousands.
  struct TItem {
    std::uint32_t At;   // offset in the file bytes, or index in FOwnedPaths
    std::uint8_t Size;  // of a path in the file bytes, which holds at most 255
    bool InFile;
    std::uint16_t Ident;
  };
  struct TFileEntries {
    std::size_t At;
    int Count;
  };
  // A slot of the hash index: the upper half of the path's AnsiTextHash and the offset in the
  // file bytes of its entry (length byte, path, identifier) plus one; 0 marks an empty slot.
  struct TSlot {
    std::uint32_t Tag;
    std::uint32_t EntryPlusOne;
  };
  // Whether the hash index is there to answer IdentOf.
  enum class THashState : std::uint8_t { Unbuilt, Built, None };

  std::string_view Path(const TItem& item) const;
  const TItem& Item(int index) const;
  // Find, on a list whose file entries are filed.
  bool Search(std::string_view path, int& index) const;
  int File(std::string_view path, TItem item);
  // Files the noted file entries once, for whichever reader comes first. Defined here: every
  // read asks.
  void FileEntriesOnce() const {
    if (!FFiled.load(std::memory_order_acquire)) FileEntriesLocked();
  }
  void FileEntriesLocked() const;
  void FileEntries();
  void FileEntry(std::string_view path, std::uint16_t ident);
  // Whether IdentOf may answer by hash: the index is built once, for whichever reader comes
  // first, while the list is as the file holds it.
  bool Hashed() const {
    const THashState state = FHashState.load(std::memory_order_acquire);
    return state == THashState::Built || (state == THashState::Unbuilt && BuildHashIndexLocked());
  }
  bool BuildHashIndexLocked() const;
  // Gives the state the index is left in.
  THashState BuildHashIndex();
  // Calls `visit` with each file entry that `noted` notes, where it stands in the file bytes,
  // and its path.
  template <class Visit>
  void ForEachFileEntry(std::span<const TFileEntries> noted, Visit&& visit) const {
    for (const TFileEntries& entries : noted) {
      const char* entry = FFileBytes + entries.At;
      for (int i = 0; i < entries.Count; ++i) {
        const auto size = static_cast<std::uint8_t>(*entry);
        visit(entry, std::string_view(entry + 1, size));
        entry += 1 + size + 2;
      }
    }
  }
  // Files the file entry at `entry`, whose path is `path`, in the hash index.
  void HashEntry(const char* entry, std::string_view path);
  // The identifier of the entry of the hash index whose path is `path`, or -1.
  int HashedIdentOf(std::string_view path) const;
  // Before a change: the entries are filed, and the hash index goes for good.
  void PrepareChange();

  std::vector<TItem> FItems;
  const char* FFileBytes;
  // The paths added other than from the file; a deleted one's slot stays, emptied.
  std::vector<std::string> FOwnedPaths;
  // Where the file's entries stand; kept after filing, for the hash index, until a change.
  std::vector<TFileEntries> FFileEntries;
  std::size_t FFiledEntries = 0;  // how many of FFileEntries are filed
  bool FChanged = false;          // by Add or Delete
  std::vector<TSlot> FHashIndex;  // a power of two slots while Built
  mutable std::atomic<bool> FFiled{true};
  mutable std::atomic<THashState> FHashState{THashState::Unbuilt};
  mutable std::mutex FFiling;  // for filing and for building the hash index
};

}  // namespace vessa
