#pragma once

// The checks translators expect between a base text and its translation: the same number of
// accelerator marks ('&'; "&&" is a literal ampersand) and of line breaks (CR LF, CR or LF),
// the same format markers (see FormatMarkers.h), a line break at the start and at the end
// where the base has one, and the same spaces at the start and at the end. gettext's
// `msgfmt -c` makes the same demands where it checks the same things.

#include <string>
#include <string_view>
#include <vector>

namespace vessa::lngtool {

int CountAccelerators(std::string_view text);
int CountLineBreaks(std::string_view text);

// Each difference between `base` and `translation`, as a sentence; empty when they agree.
std::vector<std::string> CompareTranslation(std::string_view base, std::string_view translation);

}  // namespace vessa::lngtool
