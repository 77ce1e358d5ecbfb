// Feeds arbitrary bytes, as a PO file, to `lngtool import-po` against a base language file
// (the path in VESSA_FUZZ_PO_BASE, the demonstration's english.lng in scripts/fuzz). Whatever
// the bytes, the import either fails with an exit code and leaves the previous output file
// as it was, with no temporary file beside it, or writes a language file that loads.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/LngTool.h"

namespace fs = std::filesystem;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  Check(out.good());
}

// The files of one run: the base, and a folder for the PO file and the output. On a memory
// file system where there is one, as every input writes and syncs the output.
struct TWorkspace {
  fs::path Base;
  fs::path Dir;
  fs::path Po;
  fs::path Output;
};

TWorkspace& Workspace() {
  static TWorkspace workspace = [] {
    TWorkspace w;
    const char* base = std::getenv("VESSA_FUZZ_PO_BASE");
    if (base == nullptr || !fs::is_regular_file(base)) {
      std::fprintf(stderr, "import_po_fuzz: set VESSA_FUZZ_PO_BASE to a base language file\n");
      std::exit(2);
    }
    w.Base = fs::absolute(base);
    const fs::path root =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    w.Dir = root / ("vessa-import-po-fuzz-" + std::to_string(getpid()));
    fs::create_directories(w.Dir);
    w.Po = w.Dir / "input.po";
    w.Output = w.Dir / "out.lng";
    return w;
  }();
  return workspace;
}

void RemoveWorkspace() { fs::remove_all(Workspace().Dir); }

constexpr char kPrevious[] = "the previous output";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Workspace();
  std::atexit(RemoveWorkspace);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TWorkspace& w = Workspace();
  WriteBytes(w.Po, reinterpret_cast<const char*>(data), size);
  WriteBytes(w.Output, kPrevious, sizeof kPrevious - 1);

  vessa::lngtool::TLngTool tool;
  tool.Add(vessa::lngtool::kImportPoCommand);
  const std::string base = w.Base.string(), po = w.Po.string(), output = w.Output.string();
  const char* argv[] = {"lngtool", "import-po", base.c_str(), po.c_str(), "-o", output.c_str()};
  std::ostringstream out, err;
  const int code = tool.Run(static_cast<int>(std::size(argv)), argv, out, err);

  // Nothing but the PO file and the output is left in the folder.
  Check(std::distance(fs::directory_iterator(w.Dir), fs::directory_iterator()) == 2);
  const std::string written = ReadBytes(w.Output);
  if (code != 0) {
    Check(code == 1 || code == 2);
    Check(written == kPrevious);
    return 0;
  }
  vessa::TvLangFileEdit loaded(output, vessa::TvLangFile::NoLoad);
  loaded.LoadFromBytes(std::vector<std::uint8_t>(written.begin(), written.end()));
  return 0;
}
