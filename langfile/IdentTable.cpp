#include "langfile/IdentTable.h"

namespace vessa {

void TvIdentTable::View(const char* entries, std::size_t count, int offsetSize,
                        std::string_view pool) {
  FRecords = {};
  FEntries = entries;
  FCount = count;
  FOffsetSize = offsetSize;
  FEntrySize = LangFormat::IdentEntrySize(offsetSize);
  FPool = pool;
  FAscending.store(-1, std::memory_order_relaxed);
}

void TvIdentTable::Assign(std::vector<TvIdentRec> records) {
  FRecords = std::move(records);
  FEntries = nullptr;
  FCount = 0;
}

bool TvIdentTable::WorkOutAscending() const {
  bool ascending = true;
  for (int i = 1; i < Count() && ascending; ++i) ascending = IdentAt(i - 1) < IdentAt(i);
  FAscending.store(ascending ? 1 : 0, std::memory_order_relaxed);
  return ascending;
}

TvIdentRec TvIdentTable::At(int position) const {
  if (!FEntries) {
    const TvIdentRec& rec = FRecords[static_cast<std::size_t>(position)];
    // The string is viewed, not copied: the table outlives what its readers keep of it.
    return {rec.Ident, rec.Font, rec.Offset, rec.Str.View()};
  }
  const char* entry = EntryAt(position);
  TvIdentRec rec;
  rec.Ident = IdentAt(position);
  rec.Offset = FOffsetSize == 2 ? LangFormat::WordAt(entry + 2) : LangFormat::LongWordAt(entry + 2);
  rec.Font = LangFormat::WordAt(entry + 2 + FOffsetSize);
  // An offset that leaves the pool has no string to give. The zero byte the bytes hold after
  // the pool ends a string that has none.
  if (rec.Offset < FPool.size()) rec.Str = TvLangText::ViewUntilZero(FPool.data() + rec.Offset);
  return rec;
}

std::vector<TvIdentRec>& TvIdentTable::Records() {
  if (FEntries) {
    std::vector<TvIdentRec> records;
    records.reserve(FCount);
    // Measured once here, so that saving again and again does not measure them each time.
    for (int i = 0; i < Count(); ++i) {
      TvIdentRec rec = At(i);
      rec.Str = rec.Str.View();
      records.push_back(std::move(rec));
    }
    Assign(std::move(records));
  }
  return FRecords;
}

}  // namespace vessa
