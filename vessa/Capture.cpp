#include "vessa/Capture.h"

#include <optional>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFormat.h"
#include "platform/runtime/FormatSettings.h"

namespace vessa {

namespace {

// The number (from 1) of the text's font in the file's font table, which gains the font when
// it lacks it; 0 for a text without a font.
std::uint16_t FontNumber(TvLangFileEdit& file, const TCapturedText& text) {
  if (!text.Font) return 0;
  return static_cast<std::uint16_t>(
      file.AddFont(text.Font->Name, text.Font->Size, text.Font->Style) + 1);
}

// Takes a capture back when it is refused or fails. A capture that keeps filed texts only
// adds entries and fonts, so it is taken back by removing what it added, in time linear in
// what it added; one that updates filed texts puts back a checkpoint of all texts.
class TCaptureUndo {
 public:
  TCaptureUndo(TvLangFileEdit& file, std::string_view form, TFiledText filed)
      : FFile(file), FForm(form), FFontCount(file.FontCount()) {
    if (filed == TFiledText::Update) FCheckpoint = file.CheckpointTexts();
  }
  // Records that the capture added the text at `path`.
  void Added(const std::string& path) {
    if (!FCheckpoint) FAdded.push_back(&path);
  }
  void Undo() {
    if (FCheckpoint) {
      FFile.RestoreTexts(std::move(*FCheckpoint));
      return;
    }
    for (auto path = FAdded.rbegin(); path != FAdded.rend(); ++path) {
      FFile.DeletePropStr(FForm, **path);
    }
    FFile.DropFontsFrom(FFontCount);
  }

 private:
  TvLangFileEdit& FFile;
  std::string_view FForm;
  int FFontCount;
  std::optional<TvLangFileEdit::TTextsCheckpoint> FCheckpoint;
  std::vector<const std::string*> FAdded;  // paths of the texts added, in the caller's records
};

}  // namespace

int CaptureTexts(TvLangFileEdit& file, std::string_view form, std::span<const TCapturedText> texts,
                 TFiledText filed) {
  // A refused capture is taken back whole, so that a later save cannot write half of it.
  TCaptureUndo undo(file, form, filed);
  std::string refused;   // the first new text without an identifier, as "<form>.<path>"
  std::string zeroByte;  // the first text holding a zero byte
  int added = 0;
  try {
    for (const TCapturedText& text : texts) {
      if (text.Value.find('\0') != std::string::npos) {
        if (zeroByte.empty()) zeroByte = std::string(form) + "." + text.Path;
      } else if (file.Props().Find(form, text.Path)) {
        if (filed == TFiledText::Keep) continue;
        // A filed text keeps its identifier while it has a value; an emptied one loses its
        // entry.
        if (text.Value.empty()) {
          file.DeletePropStr(form, text.Path);
        } else {
          const std::uint16_t ident = file.Props().Ident();
          file.SetIdentStr(ident, text.Value, FontNumber(file, text));
        }
      } else if (!text.Value.empty()) {
        if (file.LastIdent() == LangFormat::LastIdent) {
          if (refused.empty()) refused = std::string(form) + "." + text.Path;
          continue;
        }
        const std::uint16_t font = FontNumber(file, text);
        file.AddPropStr(file.LastIdent() + 1, form, text.Path, text.Value, font);
        undo.Added(text.Path);
        ++added;
      }
    }
  } catch (...) {
    undo.Undo();
    throw;
  }
  if (!refused.empty() || !zeroByte.empty()) {
    undo.Undo();
    if (!refused.empty()) throw ENoFreeIdent(refused);
    throw EZeroByteText(zeroByte);
  }
  return added;
}

void SaveCaptured(TvLangFileEdit& file, bool designing) {
  if (file.IsNew()) {
    // A new file takes the system's number, currency, date and time formats. The month and
    // day names are those FormatSettings holds, which a language applied since start-up may
    // have set.
    if (designing) GetRegionalFormats();
    file.CaptureLocale();
  }
  file.Save();
}

}  // namespace vessa
