#pragma once

// Reading and writing whole files for lngtool. Inputs are never created or changed, and are
// read beside other readers and saves. Outputs go through TAtomicFileStream: written beside
// their target and put in place in one step, so a failure leaves the previous file as it
// was; a symbolic link is followed, and mode, owner and group stay.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/LangFileProblem.h"
#include "tools/lngtool/LangDocument.h"

namespace vessa::lngtool {

// The bytes of an existing file, read once: a pipe is read as it comes, to its end. Raises
// "Cannot open file <path>: <reason>" when it cannot be opened (missing, a directory or a
// device, held by another program) or is a pipe that gives nothing, "Stream
// read error: <path>: <reason>" when the system cannot read it.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
// Replaces `path` with `bytes`.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Whether `bytes` begin as a language file does (its magic and a version digit), or as a PO
// file does (a comment or a msgid or msgctxt, after a byte-order mark and blank lines), so
// that a file given in the other's place is named as such.
bool LooksLikeLanguageFile(std::string_view bytes);
bool LooksLikePoFile(std::string_view bytes);

// Loads the language file at `path`, which must exist: unlike the run time's loader, lngtool
// never creates a missing file, and refuses a PO file by name. A file the reader refuses raises its
// error (exit 2), after recording its problems in `problems` when that is given.
std::unique_ptr<TLangDocument> LoadLangFile(const std::string& path,
                                            TLangFileProblems* problems = nullptr);
// The same for the bytes of the file at `path`, read before.
std::unique_ptr<TLangDocument> LoadLangBytes(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             TLangFileProblems* problems = nullptr);

}  // namespace vessa::lngtool
