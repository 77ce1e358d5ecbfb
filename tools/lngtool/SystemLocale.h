#pragma once

// The locale block of a language file filled from a locale of the system, read as the run
// time reads the environment's at start-up, so that a file carries the dates, numbers and
// currency of its language whatever the locale of the machine it is used on.

#include <string>
#include <vector>

#include "tools/lngtool/LangDocument.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

// Sets the locale block of `file` from the system locale `name` (such as "ru_RU.UTF-8"), its
// texts converted with `codec` and cut to their fields' capacities as capture cuts them.
// Gives a sentence for each text that had to be cut. Raises ELngTool: exit 2 when the system
// lacks the locale, exit 1 naming each text that holds a character the code page cannot.
std::vector<std::string> FillLocaleFromSystem(const std::string& name, TLangDocument& file,
                                              const TTextCodec& codec);

}  // namespace vessa::lngtool
