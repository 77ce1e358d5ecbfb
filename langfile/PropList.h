#pragma once

// The sorted list of one component's property paths, each carrying its identifier. Paths
// stand in ascending AnsiCompareText order and are unique under that comparison. A path
// loaded from a file views the file's bytes; one added otherwise is a copy the list owns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace vessa {

class TvPropList : public TObject {
  VESSA_CLASS(TvPropList, TObject)

 public:
  // `fileBytes` are the bytes of the loaded file that AddFromFile's paths lie in; not owned,
  // they must outlive the list. Null for a list that copies every path.
  explicit TvPropList(const char* fileBytes = nullptr) : FFileBytes(fileBytes) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  // The path at `index`; raises EListError ("List index out of bounds") outside the list.
  std::string_view Strings(int index) const;
  // The identifier filed with the path at `index`; raises EListError outside the list.
  std::uint16_t Idents(int index) const;
  // Binary search: true with `index` at the match, or false with `index` where `path` goes.
  bool Find(std::string_view path, int& index) const;
  // Files `path` under `ident`: a new path goes to its place, a present one (in any letter
  // case) keeps its text and takes the new identifier. Gives the path's position.
  int Add(std::string_view path, std::uint16_t ident);
  // As Add for a path that lies in the list's file bytes: it is viewed, not copied.
  int AddFromFile(std::string_view path, std::uint16_t ident);
  void Delete(int index);
  // Room for `count` paths in all.
  void Reserve(int count) { FItems.reserve(static_cast<std::size_t>(count)); }

 private:
  // Eight bytes a path: a file's index holds tens of thousands.
  struct TItem {
    std::uint32_t At;   // offset in the file bytes, or index in FOwnedPaths
    std::uint8_t Size;  // of a path in the file bytes, which holds at most 255
    bool InFile;
    std::uint16_t Ident;
  };

  std::string_view Path(const TItem& item) const;
  const TItem& Item(int index) const;
  int File(std::string_view path, TItem item);

  std::vector<TItem> FItems;
  const char* FFileBytes;
  // The paths added other than from the file; a deleted one's slot stays, emptied.
  std::vector<std::string> FOwnedPaths;
};

}  // namespace vessa
