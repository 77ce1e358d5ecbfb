#pragma once

// Designer's notes for translators (comment= and extracomment= of a form's <string>s), which a
// language file has no room for, read from the forms themselves for export-po. Each note is
// found by the key of its text ("Form|path", as TLangCatalog names entries).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qtwidgets/UiTexts.h"

namespace vessa::lngtool {

class TDesignerNotes {
 public:
  // Reads the Designer forms at `paths` (.ui). Raises ELngTool for a file that cannot be
  // read or is no Designer form, and for two files that hold forms of one name (TFormOrigins).
  static TDesignerNotes Read(const std::vector<std::string>& paths);

  // The extracted comments of the text under `key`, a line each: "disambiguation: <comment>"
  // and the extracomment as it stands; empty for a text without notes.
  std::string CommentsOf(std::string_view key) const;

 private:
  std::map<std::string, TUiNote, std::less<>> FNotes;  // by key
};

}  // namespace vessa::lngtool
