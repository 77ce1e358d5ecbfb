#pragma once

// TStringList: the plain string list. Unsorted, it keeps strings where they are put and is
// searched from the first entry; sorted, it keeps them in ascending AnsiCompareText order and
// searches by halves.

#include <memory>
#include <vector>

#include "platform/classes/Strings.h"

namespace vessa {

// What a sorted list does when a present string is added again.
enum class TDuplicates {
  Ignore,  // insert nothing; the add gives the present entry's position
  Accept,  // insert another entry
  Error,   // raise "String list does not allow duplicates"
};

class TStringList : public TStrings {
  VESSA_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int index) const override;
  void PutString(int index, std::string s) override;
  TObject* Objects(int index) const override;
  // On a list that owns its objects, the object replaced is freed.
  void PutObject(int index, TObject* object) override;
  // Raises on a sorted list: a sorted list places its strings itself.
  void Insert(int index, std::string s) override;
  void Delete(int index) override;
  void Clear() override;

  // Sorted: places `s` in order; a present string follows Duplicates.
  int Add(std::string s) override;
  int IndexOf(std::string_view s) const override;
  // Binary search of a sorted list: true with `index` at the match, or false with `index`
  // where `s` would go.
  bool Find(std::string_view s, int& index) const;

  bool Sorted() const { return FSorted; }
  // Sorting an unsorted list orders its entries (stable).
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
  // A list that owns its objects frees them when their entries go, and when it goes.
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool owns) { FOwnsObjects = owns; }

 private:
  struct TItem {
    std::string Str;
    TObject* Object = nullptr;
  };

  void FreeObject(TObject* object) const;

  std::vector<TItem> FItems;
  bool FSorted = false;
  bool FOwnsObjects = false;
  TDuplicates FDuplicates = TDuplicates::Ignore;
};

}  // namespace vessa
