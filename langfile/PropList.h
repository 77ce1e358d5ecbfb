#pragma once

// The sorted list of one component's property paths, each carrying its identifier. Paths
// stand in ascending AnsiCompareText order and are unique under that comparison. A path
// loaded from a file views the file's bytes; one added otherwise is a copy the list owns.
//
// Loading only notes where a component's entries stand in the file; they are filed when the
// list is first read, so that a program pays only for the forms it shows. A list read from a
// file is also indexed by hash, until its first change, for the look-ups of a form's walk.

#include <atomic>
#include <cstdint>
#include <mutex>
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
  // The position of `path` (in any letter case), or -1: what Find gives, found by hash when
  // the list has its index.
  int IndexOf(std::string_view path) const;
  // Files `path` under `ident`: a new path goes to its place, a present one (in any letter
  // case) keeps its text and takes the new identifier. Gives the path's position.
  int Add(std::string_view path, std::uint16_t ident);
  // Notes `count` entries of a file's property index that stand in the file bytes from
  // offset `at` on, each a length byte, the path and its 16-bit identifier, whose bounds the
  // reader checked. They are filed in order, as Add files them, when the list is first read.
  void AddFileEntries(std::size_t at, int count);
  void Delete(int index);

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
  // A slot of the hash index: the upper half of the path's AnsiTextHash and its position
  // plus one; 0 marks an empty slot.
  struct TSlot {
    std::uint32_t Tag;
    std::uint32_t PositionPlusOne;
  };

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
  void BuildHashIndex();
  // Before a change: the entries are filed, and the hash index goes.
  void PrepareChange();

  std::vector<TItem> FItems;
  const char* FFileBytes;
  // The paths added other than from the file; a deleted one's slot stays, emptied.
  std::vector<std::string> FOwnedPaths;
  std::vector<TFileEntries> FFileEntries;
  std::vector<TSlot> FHashIndex;  // empty when there is none; a power of two slots
  mutable std::atomic<bool> FFiled{true};
  mutable std::mutex FFiling;
};

}  // namespace vessa
