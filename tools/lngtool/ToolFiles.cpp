#include "tools/lngtool/ToolFiles.h"

#include "langfile/LangFileErrors.h"
#include "platform/runtime/Streams.h"
#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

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
