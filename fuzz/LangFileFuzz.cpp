// Feeds arbitrary bytes to the language file reader. Whatever the bytes, the reader either
// refuses them with one of its two errors or loads them; a loaded file answers its look-ups,
// and what the editor writes from it reads back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFileErrors.h"

namespace {

using vessa::TvLangFile;
using vessa::TvLangFileEdit;

constexpr const char* kPath = "/fuzz/x.lng";

void Check(bool condition) {
  if (!condition) std::abort();
}

void ExerciseLookups(TvLangFile& file) {
  for (int i = 0; i < file.IdentCount(); ++i) {
    const int found = file.FindIdent(file.Idents(i).Ident);
    if (found >= 0) Check(file.StrAt(found).Item().Ident == file.Idents(i).Ident);
  }
  const auto& comps = file.Props().Comps();
  for (int c = 0; c < comps.Count(); ++c) {
    // Copies: a look-up may not rely on the index's own strings staying put.
    const std::string key = comps.Strings(c);
    const auto& paths = file.Props().PropList(c);
    for (int p = 0; p < paths.Count(); ++p) {
      const std::string path(paths.Strings(p));
      Check(file.Props().Find(key, path));
      // The look-up by hash of the file's entries answers as the sorted filing does.
      Check(paths.IdentOf(path) == paths.Idents(p));
      const int position = file.FindPropIdent(key, path);
      if (position >= 0) (void)file.StrAt(position).Str();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TvLangFileEdit file(kPath, TvLangFile::NoLoad);
  vessa::TLangFileProblems problems;
  try {
    file.LoadFromBytes(bytes, &problems);
  } catch (const vessa::ELangFileDamaged& e) {
    Check(!problems.empty() && problems.back().Fatal && problems.back().Offset == e.Offset());
    Check(e.Offset() <= size);
    return 0;
  } catch (const vessa::Exception& e) {
    Check(e.Message() == "Not a language file or old version (1.1)");
    return 0;
  }
  for (const auto& problem : problems) Check(!problem.Fatal && problem.Offset < size);
  ExerciseLookups(file);

  // The quiet load reads the same as the diagnostic one.
  TvLangFileEdit quiet(kPath, TvLangFile::NoLoad);
  quiet.LoadFromBytes(bytes);
  const auto saved = file.SaveToBytes();
  Check(quiet.SaveToBytes() == saved);

  // A loaded file always fits the format again, and a rewrite is stable.
  TvLangFileEdit again(kPath, TvLangFile::NoLoad);
  again.LoadFromBytes(saved);
  Check(again.SaveToBytes() == saved);
  return 0;
}
