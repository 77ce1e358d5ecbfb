/*
 * Builds the messages of the two language-file errors; ELangFileDamaged also keeps its file name,
 * section and offset for callers, while ELangFileLimit keeps only its message.
 */
#include "langfile/LangFileErrors.h"

namespace vessa {

// Section "name list" with offset 812 gives "Damaged language file <path>: name list ends early at
// byte 812".
ELangFileDamaged::ELangFileDamaged(const std::string& fileName, std::string_view section,
                                   std::size_t offset)
    : Exception("Damaged language file " + fileName + ": " + std::string(section) +
                " ends early at byte " + std::to_string(offset)),
      FFileName(fileName),
      FSection(section),
      FOffset(offset) {}

ELangFileLimit::ELangFileLimit(const std::string& fileName, std::string_view section,
                               std::size_t offset, std::string_view what)
    : Exception("Cannot save language file " + fileName + ": " + std::string(what) + " (" +
                std::string(section) + ", byte " + std::to_string(offset) + ")") {}

}  // namespace vessa
