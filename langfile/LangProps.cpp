/*
 * Keeps the property index as a sorted list of component keys, each owning a TvPropList of (path,
 * identifier) entries over the loaded file's bytes. Lookups remember the last component found and
 * a current property position, which Ident and Delete act on, so Find or Add comes first.
 */
#include "langfile/LangProps.h"

#include <memory>

#include "platform/runtime/Text.h"

namespace vessa {

TvLangProps::TvLangProps() {
  // Sorting lets Find search by key and LocateComp compare with the last key; the list owns each
  // TvPropList.
  FComps.SetSorted(true);
  FComps.SetDuplicates(TDuplicates::Ignore);
  FComps.SetOwnsObjects(true);
}

TvLangProps::~TvLangProps() = default;

int TvLangProps::LocateComp(std::string_view key) const {
  // A form's walk asks about one component many times in a row: a byte-for-byte match with
  // the remembered key skips the search.
  if (FCompList != nullptr && FCompKey == key) return FCompIndex;
  const int count = FComps.Count();
  // A key after the last one is absent; files list keys in order, so loading meets this case
  // for every new component.
  if (count == 0 || AnsiCompareText(FComps.Strings(count - 1), key) < 0) return -1;
  int index;
  return FComps.Find(key, index) ? index : -1;
}

int TvLangProps::AddComp(std::string_view key) {
  // Held by unique_ptr until the list takes it, so it is freed if adding the key raises.
  auto list = std::make_unique<TvPropList>(FFileBytes);
  ++FGeneration;
  const int index = FComps.Add(std::string(key));
  FComps.PutObject(index, list.release());
  return index;
}

void TvLangProps::RememberComp(int index) {
  FCompIndex = index;
  FCompList = index == -1 ? nullptr : &PropList(index);
  // A view of the string inside FComps, so index -1 must drop it before that string goes, as Clear
  // does.
  FCompKey = index == -1 ? std::string_view() : std::string_view(FComps.Strings(index));
}

void TvLangProps::Add(std::string_view key, std::string_view path, std::uint16_t ident) {
  AddKey(key);
  FPropIndex = FCompList->Add(path, ident);
}

void TvLangProps::AddKey(std::string_view key) {
  const int index = LocateComp(key);
  // A known key reuses its component, so its properties share one list.
  RememberComp(index != -1 ? index : AddComp(key));
  FPropIndex = -1;
}

void TvLangProps::AddFileEntries(std::size_t at, int count) {
  FCompList->AddFileEntries(at, count);
}

bool TvLangProps::Find(std::string_view key, std::string_view path) {
  const int index = LocateComp(key);
  // A missing key leaves FCompList null, so the result is false.
  if (index != FCompIndex) RememberComp(index);
  FPropIndex = FCompList != nullptr ? FCompList->IndexOf(path) : -1;
  return FPropIndex != -1;
}

const TvPropList* TvLangProps::FindComp(std::string_view key) {
  const int index = LocateComp(key);
  if (index != FCompIndex) RememberComp(index);
  FPropIndex = -1;
  return FCompList;
}

std::uint16_t TvLangProps::Ident() const {
  // Raises when no Find or Add set a current property; Delete then does nothing instead.
  if (FCompList == nullptr || FPropIndex == -1) throw Exception("No such property");
  return FCompList->Idents(FPropIndex);
}

void TvLangProps::Delete() {
  if (FCompList == nullptr || FPropIndex == -1) return;
  FCompList->Delete(FPropIndex);
}

void TvLangProps::Clear(const char* fileBytes) {
  FComps.Clear();
  ++FGeneration;
  FFileBytes = fileBytes;
  RememberComp(-1);
  FPropIndex = -1;
}

TvPropList& TvLangProps::PropList(int index) const {
  return static_cast<TvPropList&>(*FComps.Objects(index));
}

}  // namespace vessa
