#include "vessa/Capture.h"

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

}  // namespace

int CaptureTexts(TvLangFileEdit& file, std::string_view form, std::span<const TCapturedText> texts,
                 TFiledText filed) {
  // A refused capture is taken back whole, so that a later save cannot write half of it.
  TvLangFileEdit::TTextsCheckpoint checkpoint = file.CheckpointTexts();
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
        ++added;
      }
    }
  } catch (...) {
    file.RestoreTexts(std::move(checkpoint));
    throw;
  }
  if (!refused.empty() || !zeroByte.empty()) {
    file.RestoreTexts(std::move(checkpoint));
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
