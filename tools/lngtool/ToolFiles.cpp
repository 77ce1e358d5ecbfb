#include "tools/lngtool/ToolFiles.h"

#include "langfile/LangFileErrors.h"
#include "langfile/LangFormat.h"
#include "platform/runtime/Streams.h"
#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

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
  return TFileStream(path, TFileMode::OpenRead).ReadToEnd();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  TAtomicFileStream stream(path);
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.Commit();
}

std::unique_ptr<TLangDocument> LoadLangFile(const std::string& path, TLangFileProblems* problems) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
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
