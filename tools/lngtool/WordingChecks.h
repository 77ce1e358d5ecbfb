#pragma once

// Checks of the wording around the words: brackets, a word written twice, and the punctuation
// that ends a text. Each reads the text as its reader sees it (tags, URLs and character
// references left out) and takes the target language's own forms as equal: "。" is a full
// stop, "？" and "؟" are question marks, "…" is "...", and closing quotes of any language may
// follow the punctuation.

#include <string>
#include <vector>

#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {

// brackets: as many of each of ( ) [ ] { } (full-width forms counted with them).
void CheckBrackets(const TCheckedTexts& texts, std::vector<std::string>& found);
// double-words: no word written twice in a row ("the the") where the base has no such pair.
void CheckDoubleWords(const TCheckedTexts& texts, std::vector<std::string>& found);
// end-punctuation: the same kind of end: full stop, colon, question mark, exclamation mark,
// ellipsis, or none of them.
void CheckEndPunctuation(const TCheckedTexts& texts, std::vector<std::string>& found);

}  // namespace vessa::lngtool
