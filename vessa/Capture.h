#pragma once

// Capture: texts filed into a language file under their form's name and path, with their
// fonts. One routine, CaptureTexts, files every kind of form: the framework's forms (the
// property walk's collecting pass, vessa/PropertyWalk.h, when TVessa saves in the designer),
// Qt Designer forms (qtwidgets/UiTexts.h, read by `lngtool capture`) and live Qt windows
// (qtwidgets/QtCapture.h). Each gives it records of (path, text, font); its refusals
// (ENoFreeIdent, EZeroByteText) are key rules, in vessa/TextKeys.h.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/FontStyle.h"
#include "vessa/TextKeys.h"

namespace vessa {

class TvLangFileEdit;

// The font that goes with a captured text, as the language file's font table holds fonts.
struct TCapturedFont {
  std::string Name;        // the face; empty when the form sets none
  std::uint16_t Size = 0;  // in points; 0 when the form sets none
  TFontStyles Style;
};

// One text of a form: its path within the form (Label1.Caption, comboBox.Items.Text), its
// value and its font, when it has one.
struct TCapturedText {
  std::string Path;
  std::string Value;
  std::optional<TCapturedFont> Font;
};

// What capture does with a text that the file already holds under the same form and path.
enum class TFiledText : std::uint8_t {
  // It takes the text's value and font, keeping its identifier; an emptied text loses its
  // entry. A designer saving its form.
  Update,
  // It stays as it is (it may hold a translation): only new texts are added. `lngtool
  // capture` of a Designer form and the capture of a Qt window.
  Keep,
};

// Files `texts`, the texts of the form `form`, in `file`, in their order. A new text with a
// value takes the next identifier (LastIdent + 1) and its font's number in the font table,
// the font added when the table lacks it; a new empty text is left out; a filed one is
// treated as `filed` says. Gives the number of texts added.
//
// Refuses a text holding a zero byte (EZeroByteText) and a new text that finds identifier
// 65535 taken (ENoFreeIdent), naming the first such text, ENoFreeIdent first; a refused
// capture, and one that fails, changes nothing in memory.
int CaptureTexts(TvLangFileEdit& file, std::string_view form, std::span<const TCapturedText> texts,
                 TFiledText filed);

// Writes a file that capture has filled. A file never saved before first takes the locale
// block from FormatSettings, reloading the system's number, currency, date and time formats
// first when `designing` (the month and day names stay those FormatSettings holds).
void SaveCaptured(TvLangFileEdit& file, bool designing);

}  // namespace vessa
