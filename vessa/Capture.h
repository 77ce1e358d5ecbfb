#pragma once

// Design-time capture: while forms are edited in a designer, each localiser keeps the
// language file of the current language in step with its owner form (TVessa::SaveLang, whose
// collecting pass is the property walk's, vessa/PropertyWalk.h). Capture's refusals
// (ENoFreeIdent, EZeroByteText) are key rules, in vessa/TextKeys.h.

#include "vessa/TextKeys.h"

namespace vessa {

class TvLangFileEdit;

// Writes a file that capture has filled. A file never saved before first takes the locale
// block from FormatSettings, reloading the system's number, currency, date and time formats
// first when `designing` (the month and day names stay those FormatSettings holds).
void SaveCaptured(TvLangFileEdit& file, bool designing);

}  // namespace vessa
