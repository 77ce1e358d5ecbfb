#pragma once

// A language file's identifier table. A loaded table is read where it stands in the file's
// bytes, so that loading neither copies nor converts its entries; the first change copies it
// into records of its own.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "langfile/IdentRec.h"
#include "langfile/LangFormat.h"

namespace vessa {

class TvIdentTable {
 public:
  TvIdentTable() = default;
  TvIdentTable(const TvIdentTable&) = delete;
  TvIdentTable& operator=(const TvIdentTable&) = delete;

  // Reads the table from `count` entries at `entries`, each an identifier, a string offset of
  // `offsetSize` bytes (2 or 4) and a font number, with their strings in `pool`. The bytes
  // must outlive the table or its next View, Assign or Clear, and hold a zero byte after
  // `pool`.
  void View(const char* entries, std::size_t count, int offsetSize, std::string_view pool);
  void Assign(std::vector<TvIdentRec> records);
  void Clear() { Assign({}); }

  int Count() const { return static_cast<int>(FEntries ? FCount : FRecords.size()); }
  // Unchecked: `position` must be within the table. An entry whose offset leaves the pool
  // has an empty string. Defined here, so that a search inlines it.
  std::uint16_t IdentAt(int position) const {
    if (FEntries == nullptr) return FRecords[static_cast<std::size_t>(position)].Ident;
    return LangFormat::WordAt(EntryAt(position));
  }
  TvIdentRec At(int position) const;
  // The position of `ident` in a read table whose identifiers ascend strictly and stand at
  // their distance from the first (as a file made by capture numbers them), found without a
  // search; -1 when the table is no such table there. Where it finds one, a binary search
  // finds the same, the only entry with `ident`.
  int DensePosition(std::uint16_t ident) const {
    if (FEntries == nullptr || FCount == 0 || !Ascending()) return -1;
    const int position = ident - IdentAt(0);
    return position >= 0 && position < Count() && IdentAt(position) == ident ? position : -1;
  }
  // The records, for changes: a read table is copied into them first.
  std::vector<TvIdentRec>& Records();

 private:
  const char* EntryAt(int position) const {
    return FEntries + static_cast<std::size_t>(position) * FEntrySize;
  }

  // Whether the read table's identifiers ascend strictly, worked out on the first call.
  bool Ascending() const {
    const int ascending = FAscending.load(std::memory_order_relaxed);
    return ascending == -1 ? WorkOutAscending() : ascending == 1;
  }
  bool WorkOutAscending() const;

  std::vector<TvIdentRec> FRecords;
  const char* FEntries = nullptr;  // null while the records hold the table
  std::size_t FCount = 0;
  std::size_t FEntrySize = 0;
  int FOffsetSize = 0;
  std::string_view FPool;
  // 1 or 0, or -1 until the first DensePosition. Working it out again gives the same answer,
  // so threads that race to it agree.
  mutable std::atomic<int> FAscending{-1};
};

}  // namespace vessa
