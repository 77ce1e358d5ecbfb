/*
 * Reads the identifier table entry at the cursor's index, refusing positions outside its owner's
 * table.
 */
#include "langfile/LangStr.h"

#include "langfile/LangFile.h"

namespace vessa {

TvIdentRec TvLangStr::Item() const {
  if (FIndex < 0 || FIndex >= FOwner.IdentCount()) throw EListError();
  return FOwner.IdentTable().At(FIndex);
}

}  // namespace vessa
