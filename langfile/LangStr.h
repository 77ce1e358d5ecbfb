#pragma once

// The cursor over a language file's identifier table: a position and what stands there.
// Each language file has exactly one, handed out by StrAt.

#include <cstdint>

#include "langfile/IdentRec.h"
#include "platform/runtime/Object.h"

namespace vessa {

class TvLangFile;

class TvLangStr : public TObject {
  VESSA_CLASS(TvLangStr, TObject)

 public:
  // `owner` is not owned; it owns this cursor.
  explicit TvLangStr(TvLangFile& owner) : FOwner(owner) {}

  TvLangFile& Owner() const { return FOwner; }
  int Index() const { return FIndex; }
  void SetIndex(int index) { FIndex = index; }

  // The entry at Index; raises EListError ("List index out of bounds") outside the table. Its
  // string views the table's, and lasts until the entry changes or the file is reloaded or
  // destroyed: a caller keeps a std::string of it.
  TvIdentRec Item() const;
  TvLangText Str() const { return Item().Str; }
  std::uint16_t FontIndex() const { return Item().Font; }

 private:
  TvLangFile& FOwner;
  int FIndex = 0;
};

}  // namespace vessa
