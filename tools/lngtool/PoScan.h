#pragma once

// What libgettextpo does not tell about a PO file, read from its text: the line of each
// message, and a zero byte written as an escape ("\000", "\x00"), which the library takes
// as the end of the string and so cuts the text there without a word.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vessa::lngtool {

// One message of a PO file as its text shows it, obsolete ones ("#~") left out.
struct TPoMessageLines {
  std::size_t Line = 0;     // of its msgctxt, else of its msgid; from 1
  std::size_t StrLine = 0;  // of its (first) msgstr; 0 when it has none
  // The keyword of the first string that holds a zero byte ("msgstr"), or empty.
  std::string ZeroByteIn;
};

// The messages of `text`, the header among them, in file order: the order in which
// libgettextpo gives them.
std::vector<TPoMessageLines> ScanPoMessages(std::string_view text);

}  // namespace vessa::lngtool
