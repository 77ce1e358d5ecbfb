#include "langfile/LangProps.h"

#include <memory>

#include "platform/runtime/Text.h"

namespace vessa {

TvLangProps::TvLangProps() {
  FComps.SetSorted(true);
  FComps.SetDuplicates(TDuplicates::Ignore);
  FComps.SetOwnsObjects(true);
}

TvLangProps::~TvLangProps() = default;

int TvLangProps::LocateComp(std::string_view key) const {
  // A form's walk asks about one component many times in a row: a byte-for-byte match with
  // the remembered key skips the search.
  if (FCompIndex != -1 && FComps.Strings(FCompIndex) == key) return FCompIndex;
  const int count = FComps.Count();
  // A key after the last one is absent; files list keys in order, so loading meets this case
  // for every new component.
  if (count == 0 || AnsiCompareText(FComps.Strings(count - 1), key) < 0) return -1;
  int index;
  return FComps.Find(key, index) ? index : -1;
}

int TvLangProps::AddComp(std::string_view key) {
  auto list = std::make_unique<TvPropList>(FFileBytes);
  const int index = FComps.Add(std::string(key));
  FComps.PutObject(index, list.release());
  return index;
}

void TvLangProps::Add(std::string_view key, std::string_view path, std::uint16_t ident) {
  FCompIndex = LocateComp(key);
  if (FCompIndex == -1) FCompIndex = AddComp(key);
  FPropIndex = PropList(FCompIndex).Add(path, ident);
}

void TvLangProps::AddKey(std::string_view key) {
  FCompIndex = LocateComp(key);
  if (FCompIndex == -1) FCompIndex = AddComp(key);
  FPropIndex = -1;
}

void TvLangProps::AddFileEntries(std::size_t at, int count) {
  PropList(FCompIndex).AddFileEntries(at, count);
}

bool TvLangProps::Find(std::string_view key, std::string_view path) {
  FCompIndex = LocateComp(key);
  FPropIndex = -1;
  if (FCompIndex == -1) return false;
  FPropIndex = PropList(FCompIndex).IndexOf(path);
  return FPropIndex != -1;
}

std::uint16_t TvLangProps::Ident() const {
  if (FCompIndex == -1 || FPropIndex == -1) throw Exception("No such property");
  return PropList(FCompIndex).Idents(FPropIndex);
}

void TvLangProps::Delete() {
  if (FCompIndex == -1 || FPropIndex == -1) return;
  PropList(FCompIndex).Delete(FPropIndex);
}

void TvLangProps::Clear(const char* fileBytes) {
  FComps.Clear();
  FFileBytes = fileBytes;
  FCompIndex = -1;
  FPropIndex = -1;
}

TvPropList& TvLangProps::PropList(int index) const {
  return static_cast<TvPropList&>(*FComps.Objects(index));
}

}  // namespace vessa
