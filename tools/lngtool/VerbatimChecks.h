#pragma once

// Checks of what a translation carries over unchanged: format markers, rich-text tags, URLs,
// e-mail addresses and numbers.

#include <string>
#include <vector>

#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {

// printf: where the base has printf markers, the same markers (see CompareFormatMarkers), and
// no lone '%' where the base writes every percent sign as "%%".
void CheckPrintf(const TCheckedTexts& texts, std::vector<std::string>& found);
// qt-markers: where the base has Qt's markers, each as many times, in any order.
void CheckQtMarkers(const TCheckedTexts& texts, std::vector<std::string>& found);
// tags: where the base is rich text, the same tags, in any order.
void CheckTags(const TCheckedTexts& texts, std::vector<std::string>& found);
// urls, emails: the same URLs and e-mail addresses.
void CheckUrls(const TCheckedTexts& texts, std::vector<std::string>& found);
void CheckEmails(const TCheckedTexts& texts, std::vector<std::string>& found);
// numbers: the same numbers outside markers, tags and URLs, in any order and in any script's
// digits ("٢" is 2).
void CheckNumbers(const TCheckedTexts& texts, std::vector<std::string>& found);

}  // namespace vessa::lngtool
