#pragma once

// The locale block of a language file filled from a locale of the system, read as the run
// time reads the environment's at start-up, or from ICU's CLDR data where the system lacks
// it, so that a file carries the dates, numbers and currency of its language whatever the
// locale of the machine it is built or used on.

#include <string>
#include <vector>

#include "tools/lngtool/LangDocument.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

// Sets the locale block of `file` from the system locale `name` (such as "ru_RU.UTF-8"), its
// texts converted with `codec` and cut to their fields' capacities as capture cuts them; from
// ICU's CLDR data (see CldrLocale.h) when the system lacks the locale. Gives a sentence for
// each text that had to be cut, after one saying that CLDR stood in. Raises ELngTool: exit 2
// when neither has the locale, exit 1 naming each text that holds a character the code page
// cannot.
std::vector<std::string> FillLocaleFromSystem(const std::string& name, TLangDocument& file,
                                              const TTextCodec& codec);

// The same from ICU's CLDR data alone ("de_DE", "ru"), whatever the system has.
std::vector<std::string> FillLocaleFromCldr(const std::string& name, TLangDocument& file,
                                            const TTextCodec& codec);

}  // namespace vessa::lngtool
