#include "langfile/LangStr.h"

#include "langfile/LangFile.h"

namespace vessa {

TvIdentRec TvLangStr::Item() const { return FOwner.Idents(FIndex); }

}  // namespace vessa
