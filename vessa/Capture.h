#pragma once

// Design-time capture: while forms are edited in a designer, each localiser keeps the
// language file of the current language in step with its owner form. The capture is the
// part of TVessa (declared in vessa/Vessa.h) defined in Capture.cpp: IsLangFileNameStored,
// SaveLang, Notification, BeforeDestruction, the collecting and removing visitors
// CollectProp and RemoveProp, EditableLangFile and RemoveTexts. This header declares what
// capture adds besides: its error.
//
// Identifiers are 16-bit and a new text takes the largest present identifier plus one, so a
// file that holds identifier 65535 has no identifier left for a new text. Capture then
// refuses the whole save rather than wrap to 0, which would clash with existing messages.

#include <string_view>

#include "platform/runtime/Exceptions.h"

namespace vessa {

class TvLangFileEdit;

// Writes a file that capture has filled. A file never saved before first takes the locale
// block from FormatSettings, reloading the system's number, currency, date and time formats
// first when `designing` (the month and day names stay those FormatSettings holds).
void SaveCaptured(TvLangFileEdit& file, bool designing);

// A new text that finds identifier 65535 taken: "No free identifier for <form>.<path>: the
// language file holds identifier 65535".
class ENoFreeIdent : public Exception {
 public:
  // `text` names the refused text as "<form>.<path>".
  explicit ENoFreeIdent(std::string_view text);
};

// A text holding a zero byte, which would end it in the language file: "<form>.<path> holds
// a zero byte, which ends a string in a language file".
class EZeroByteText : public Exception {
 public:
  explicit EZeroByteText(std::string_view text);
};

}  // namespace vessa
