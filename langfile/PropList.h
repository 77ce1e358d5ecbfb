#pragma once

// The sorted list of one component's property paths, each carrying its identifier. Paths
// stand in ascending AnsiCompareText order and are unique under that comparison.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace vessa {

class TvPropList : public TObject {
  VESSA_CLASS(TvPropList, TObject)

 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // The path at `index`; raises EListError ("List index out of bounds") outside the list.
  const std::string& Strings(int index) const;
  // The identifier filed with the path at `index`; raises EListError outside the list.
  std::uint16_t Idents(int index) const;
  // Binary search: true with `index` at the match, or false with `index` where `path` goes.
  bool Find(std::string_view path, int& index) const;
  // Files `path` under `ident`: a new path goes to its place, a present one (in any letter
  // case) keeps its text and takes the new identifier. Gives the path's position.
  int Add(std::string_view path, std::uint16_t ident);
  void Delete(int index);

 private:
  struct TItem {
    std::string Path;
    std::uint16_t Ident;
  };

  const TItem& Item(int index) const;

  std::vector<TItem> FItems;
};

}  // namespace vessa
