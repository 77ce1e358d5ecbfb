#pragma once

// Capture of a live Qt window's texts, for windows built in code, which have no .ui file for
// `lngtool capture` to read. The texts are filed by CaptureTexts (vessa/Capture.h) as a
// Designer form's are: under the window's objectName and the run-time walk's paths, a text
// already filed keeps its entry, a new non-empty text gets the next identifier and the font
// of the object that holds it when that object has a font of its own (set on it, not
// inherited).

#include "platform/classes/Strings.h"

class QObject;

namespace vessa {

class TvLangFileEdit;

// Files the enabled texts of `window` (names as for WalkQtTexts) in `file`; gives the number
// added. Raises ENoFreeIdent when identifiers run out and EZeroByteText for a text holding a
// zero byte, changing nothing.
int CaptureQtWindow(QObject& window, const TStrings& names, TvLangFileEdit& file);

}  // namespace vessa
