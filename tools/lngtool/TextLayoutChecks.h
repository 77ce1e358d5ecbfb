#pragma once

// Checks of what lays a text out on the screen: accelerator marks, line breaks, tabs and the
// white space at the ends.

#include <string>
#include <string_view>
#include <vector>

#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {

// Single '&' marks: "&&" is a literal ampersand, and a '&' that begins a character reference
// ("&quot;", "&#39;") in rich text is none.
int CountAccelerators(std::string_view text);
// CR LF, CR and LF each count once.
int CountLineBreaks(std::string_view text);

// accelerators: as many marks as the base.
void CheckAccelerators(const TCheckedTexts& texts, std::vector<std::string>& found);
// newlines: as many line breaks, and one at the start and at the end where the base has one.
void CheckNewlines(const TCheckedTexts& texts, std::vector<std::string>& found);
// tabs: as many tabs inside the text (those at the ends are the white-space checks').
void CheckTabs(const TCheckedTexts& texts, std::vector<std::string>& found);
// start-whitespace, end-whitespace: the same spaces, tabs and no-break spaces at each end.
void CheckStartWhitespace(const TCheckedTexts& texts, std::vector<std::string>& found);
void CheckEndWhitespace(const TCheckedTexts& texts, std::vector<std::string>& found);

}  // namespace vessa::lngtool
