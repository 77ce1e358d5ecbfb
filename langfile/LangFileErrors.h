#pragma once

// The errors of language files that the run time has no message for: a damaged file that
// the reader refuses, and a value that the writer cannot store.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/Exceptions.h"

namespace vessa {

// A file that ends before its last section is complete:
// "Damaged language file <path>: <section> ends early at byte <offset>".
class ELangFileDamaged : public Exception {
 public:
  ELangFileDamaged(const std::string& fileName, std::string_view section, std::size_t offset);

  const std::string& FileName() const { return FFileName; }
  const std::string& Section() const { return FSection; }
  std::size_t Offset() const { return FOffset; }

 private:
  std::string FFileName;
  std::string FSection;
  std::size_t FOffset;
};

// A value the format cannot hold, refused before anything is written:
// "Cannot save language file <path>: <what> (<section>, byte <offset>)".
class ELangFileLimit : public Exception {
 public:
  ELangFileLimit(const std::string& fileName, std::string_view section, std::size_t offset,
                 std::string_view what);
};

}  // namespace vessa
