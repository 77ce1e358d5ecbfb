#include "tools/lngtool/ToolFiles.h"

#include "langfile/LangFileErrors.h"
#include "langfile/LangFormat.h"
#include "platform/runtime/Streams.h"
#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

namespace {

// Why a pipe that gave nothing is refused as an input.
const char* const kEmptyPipe = "the pipe gave nothing; no program writes to it";

}  // namespace

bool LooksLikeLanguageFile(std::string_view bytes) {
  return bytes.size() > LangFormat::Magic.size() && bytes.starts_with(LangFormat::Magic) &&
         bytes[LangFormat::Magic.size()] >= '0' && bytes[LangFormat::Magic.size()] <= '9';
}

bool LooksLikePoFile(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  bytes.remove_prefix(std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size()));
  return bytes.starts_with("#") || bytes.starts_with("msgid") || bytes.starts_with("msgctxt");
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  TFileStream stream(path, TFileMode::OpenRead);
  std::vector<std::uint8_t> bytes = stream.ReadToEnd();
  // Nothing from a pipe means nothing writes to it (or its writer gave nothing): no input,
  // which an empty regular file would not be (a new language).
  if (bytes.empty() && stream.IsPipe()) throw EFOpenError(path, kEmptyPipe);
  return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  TAtomicFileStream stream(path);
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.Commit();
}

std::unique_ptr<TLangDocument> LoadLangFile(const std::string& path, TLangFileProblems* problems) {
  return LoadLangBytes(path, ReadWholeFile(path), problems);
}

std::unique_ptr<TLangDocument> LoadLangBytes(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             TLangFileProblems* problems) {
  if (LooksLikePoFile(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    throw ELngTool(path + ": a PO file, where a language file was expected", ExitError);
  }
  auto file = std::make_unique<TLangDocument>(path);
  try {
    file->LoadFromBytes(bytes, problems);
  } catch (const ELangFileDamaged&) {
    throw;  // its message names the file, the section and the offset
  } catch (const Exception& e) {
    throw ELngTool(path + ": " + e.Message(), ExitError);
  }
  return file;
}

}  // namespace vessa::lngtool
