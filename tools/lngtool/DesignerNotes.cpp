/*
 * Reads translator notes from Qt Designer forms and serves them as PO comment text. Read loads
 * each .ui file with one shared list of Qt property names. It refuses a file whose form name
 * another file already claimed, and files each note under the PropKey of form name and text path.
 * CommentsOf looks a key up and formats its lines.
 */
#include "tools/lngtool/DesignerNotes.h"

#include "qtwidgets/QtTextKeys.h"
#include "tools/lngtool/Command.h"
#include "tools/lngtool/FormOrigins.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

TUiForm ReadForm(const std::string& path, const TStrings& names) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  try {
    return ReadUiForm(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      path, names);
  } catch (const Exception& e) {
    // Reader failures become ExitError, so the tool ends with code 2.
    throw ELngTool(e.Message(), ExitError);  // its message names the file
  }
}

}  // namespace

TDesignerNotes TDesignerNotes::Read(const std::vector<std::string>& paths) {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  TDesignerNotes notes;
  TFormOrigins origins;
  for (const std::string& path : paths) {
    TUiForm form = ReadForm(path, *names);
    if (const std::optional<std::string> first = origins.Claim(form.Name, path)) {
      throw ELngTool(TFormOrigins::CollisionMessage(form.Name, path, *first), ExitError);
    }
    for (auto& [textPath, note] : form.Notes) {
      // A later note under the same key replaces the earlier one.
      notes.FNotes.insert_or_assign(PropKey(form.Name, textPath), std::move(note));
    }
  }
  return notes;
}

// Comment "verb" with extracomment "On the toolbar" gives "disambiguation: verb\nOn the
// toolbar\n"; either line is left out when its part is empty.
std::string TDesignerNotes::CommentsOf(std::string_view key) const {
  const auto found = FNotes.find(key);
  if (found == FNotes.end()) return "";
  std::string comments;
  if (!found->second.Comment.empty()) {
    comments += "disambiguation: " + found->second.Comment + "\n";
  }
  if (!found->second.ExtraComment.empty()) comments += found->second.ExtraComment + "\n";
  return comments;
}

}  // namespace vessa::lngtool
