#pragma once

// What a diagnostic load reports: every problem of a language file with where it lies.

#include <cstddef>
#include <string>
#include <vector>

namespace vessa {

struct TLangFileProblem {
  std::string Section;     // "header", "font table", "name list", "property index", ...
  std::size_t Offset = 0;  // byte offset in the file
  std::string Message;     // what is wrong and what the reader made of it
  bool Fatal = false;      // the reader refused the file here; nothing after it was read
};

using TLangFileProblems = std::vector<TLangFileProblem>;

}  // namespace vessa
