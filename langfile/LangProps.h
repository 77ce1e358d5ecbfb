#pragma once

// The property index of a language file: component keys (form names), each with the sorted
// list of its property paths and their identifiers. Both levels ignore letter case. The
// index remembers where its last Add or Find ended; Ident and Delete act there.

#include <cstdint>
#include <string_view>

#include "langfile/PropList.h"
#include "platform/classes/StringList.h"

namespace vessa {

class TvLangProps : public TObject {
  VESSA_CLASS(TvLangProps, TObject)

 public:
  TvLangProps();
  ~TvLangProps() override;

  // Files (key, path) under `ident`, creating the component when it is new; a pair already
  // filed takes the new identifier. Remembers the pair's place.
  void Add(std::string_view key, std::string_view path, std::uint16_t ident);
  // Files `key` with an empty path list unless it is present, as a file stores a component
  // whose last path was removed. Remembers the component, and no path.
  void AddKey(std::string_view key);
  // Notes `count` entries of the file's property index, from offset `at` of the file bytes
  // given to Clear, for the component the last AddKey named: they are filed as Add would
  // file them, when its list is first read. The reader's step for each component.
  void AddFileEntries(std::size_t at, int count);
  // Whether (key, path) is filed. Remembers the component even when only the path is missing.
  bool Find(std::string_view key, std::string_view path);
  // The path list of `key`, or null when the index has no such component. Remembers the
  // component, and no path. The list stays valid, and the answer the same, while Generation
  // stays the same.
  const TvPropList* FindComp(std::string_view key);
  // Moves whenever a component is added or the index is emptied.
  std::uint64_t Generation() const { return FGeneration; }
  // The identifier at the remembered place; raises "No such property" when there is none.
  std::uint16_t Ident() const;
  // Removes the path at the remembered place, or does nothing when there is none. A
  // component whose last path goes stays in the index.
  void Delete();
  // Empties the index. Entries given to AddFileEntries afterwards lie in `fileBytes`, a
  // loaded file's bytes, not owned: they must outlive the index or its next Clear.
  void Clear(const char* fileBytes = nullptr);

  // The component keys in ascending order; each key's object is its TvPropList.
  const TStringList& Comps() const { return FComps; }
  // The path list of the component at `index`; raises EListError outside Comps.
  TvPropList& PropList(int index) const;
  int CompIndex() const { return FCompIndex; }  // -1 when none
  int PropIndex() const { return FPropIndex; }  // -1 when none

 private:
  // Position of `key` in Comps, or -1: the remembered component when its key matches byte
  // for byte, else the search.
  int LocateComp(std::string_view key) const;
  int AddComp(std::string_view key);
  // Makes the component at `index` (-1 for none) the remembered one.
  void RememberComp(int index);

  TStringList FComps;
  const char* FFileBytes = nullptr;
  int FCompIndex = -1;
  // The remembered component's list and key, kept beside its index: the walk of a form asks
  // about one component many times in a row. Set anew whenever FComps changes.
  TvPropList* FCompList = nullptr;
  std::string_view FCompKey;
  int FPropIndex = -1;
  std::uint64_t FGeneration = 0;
};

}  // namespace vessa
