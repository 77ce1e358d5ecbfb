#include "langfile/IdentTable.h"

namespace vessa {

namespace {

std::uint32_t LittleEndianAt(const char* bytes, int size) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes);
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

void TvIdentTable::View(const char* entries, std::size_t count, int offsetSize,
                        std::string_view pool) {
  FRecords = {};
  FEntries = entries;
  FCount = count;
  FOffsetSize = offsetSize;
  FEntrySize = 2 + static_cast<std::size_t>(offsetSize) + 2;
  FPool = pool;
  FAscending.store(-1, std::memory_order_relaxed);
}

void TvIdentTable::Assign(std::vector<TvIdentRec> records) {
  FRecords = std::move(records);
  FEntries = nullptr;
  FCount = 0;
}

int TvIdentTable::DensePosition(std::uint16_t ident) const {
  if (FEntries == nullptr || FCount == 0) return -1;
  int ascending = FAscending.load(std::memory_order_relaxed);
  if (ascending == -1) {
    ascending = 1;
    for (int i = 1; i < Count() && ascending == 1; ++i) {
      ascending = IdentAt(i - 1) < IdentAt(i) ? 1 : 0;
    }
    FAscending.store(ascending, std::memory_order_relaxed);
  }
  if (ascending == 0) return -1;
  const int position = ident - IdentAt(0);
  return position >= 0 && position < Count() && IdentAt(position) == ident ? position : -1;
}

TvIdentRec TvIdentTable::At(int position) const {
  if (!FEntries) {
    const TvIdentRec& rec = FRecords[static_cast<std::size_t>(position)];
    // The string is viewed, not copied: the table outlives what its readers keep of it.
    return {rec.Ident, rec.Font, rec.Offset, TvLangText::View(rec.Str)};
  }
  const char* entry = EntryAt(position);
  TvIdentRec rec;
  rec.Ident = static_cast<std::uint16_t>(LittleEndianAt(entry, 2));
  rec.Offset = LittleEndianAt(entry + 2, FOffsetSize);
  rec.Font = static_cast<std::uint16_t>(LittleEndianAt(entry + 2 + FOffsetSize, 2));
  // An offset that leaves the pool has no string to give. The zero byte the bytes hold after
  // the pool ends a string that has none.
  if (rec.Offset < FPool.size()) rec.Str = TvLangText::ViewUntilZero(FPool.data() + rec.Offset);
  return rec;
}

std::vector<TvIdentRec>& TvIdentTable::Records() {
  if (FEntries) {
    std::vector<TvIdentRec> records;
    records.reserve(FCount);
    for (int i = 0; i < Count(); ++i) records.push_back(At(i));
    Assign(std::move(records));
  }
  return FRecords;
}

}  // namespace vessa
