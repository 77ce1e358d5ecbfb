#pragma once

// A language file as lngtool reads and builds it: the editable kind, loaded from bytes
// without touching the disk, with the operations design-time capture never needs. Fonts
// and entries are appended exactly as given (an equal font or an identifier out of order is
// kept, not merged or moved), so that a file can be rebuilt byte for byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "langfile/LangFileEdit.h"

namespace vessa::lngtool {

class TLangDocument : public TvLangFileEdit {
  VESSA_CLASS(TLangDocument, TvLangFileEdit)

 public:
  // An empty, new object whose Save writes `path`.
  explicit TLangDocument(std::string path);

  // Appends a font item with all eight style bits as given; gives its index.
  int AppendFont(std::string name, std::uint16_t size, std::uint8_t style);
  // Appends an entry at the end of the identifier table, whatever its identifier.
  void AppendIdent(std::uint16_t ident, std::string str, std::uint16_t font);
  // Replaces the string and font number of the entry at `position`; raises EListError
  // outside the table.
  void SetEntry(int position, std::string str, std::uint16_t font);
  // The byte offset in the file last loaded of the text of the entry at `position`, for
  // reports that say where a text lies; 0 when the text is not among those bytes.
  std::size_t TextOffset(int position) const;
};

}  // namespace vessa::lngtool
