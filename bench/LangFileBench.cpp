// A language file of the largest size: 255 forms of 257 texts each, 65,535 entries in all.
// Loading, the look-ups of a running application and saving, beside their raw peers: reading
// the file's bytes into memory, and writing them durably.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libintl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"

namespace vessa {
namespace {

constexpr int kForms = 255;
constexpr int kTextsPerForm = 257;

// The heap in use and its peak, counted by the replaced operator new and delete.
std::atomic<std::size_t> HeapBytes{0};
std::size_t HeapPeak = 0;
std::size_t HeapInUse() { return HeapBytes.load(std::memory_order_relaxed); }

std::string FormName(int form) { return "Form" + std::to_string(form); }

std::string PropPath(int text) {
  return "Panel" + std::to_string(text / 20) + ".Button" + std::to_string(text) + ".Caption";
}

// Texts of 20 to 60 bytes, a third of them Cyrillic, with a font for every fourth.
void Fill(TvLangFileEdit& file) {
  file.CaptureLocale();
  file.AddFont("Tahoma", 8, {});
  file.AddFont("Arial", 10, {TFontStyle::fsBold});
  for (int i = 0; i < 20; ++i) file.NameList().Add("Name" + std::to_string(i));
  std::mt19937 random(7);
  std::uint16_t ident = 0;
  for (int form = 0; form < kForms; ++form) {
    for (int text = 0; text < kTextsPerForm; ++text) {
      std::string str = (ident % 3 == 0) ? "Текст кнопки " : "Button text ";
      str.append(40 + random() % 80, 'x');
      const auto font = static_cast<std::uint16_t>(ident % 4 == 0 ? 1 + ident % 2 : 0);
      file.AddPropStr(++ident, FormName(form), PropPath(text), std::move(str), font);
    }
  }
}

const std::vector<std::uint8_t>& SampleBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    TvLangFileEdit file("/bench/sample.lng", TvLangFile::NoLoad);
    Fill(file);
    return file.SaveToBytes();
  }();
  return bytes;
}

TvLangFile& SampleFile() {
  static TvLangFile file("/bench/sample.lng", TvLangFile::NoLoad);
  static const bool loaded = (file.LoadFromBytes(SampleBytes()), true);
  (void)loaded;
  return file;
}

// A file in a directory of its own, removed at exit.
struct TBenchDir {
  TBenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "langbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) Path = pattern;
  }
  ~TBenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::filesystem::path Path;
};

std::string SampleOnDisk() {
  static TBenchDir dir;
  static const std::string path = [] {
    const std::string p = (dir.Path / "sample.lng").string();
    TvLangFileEdit file(p, TvLangFile::NoLoad);
    file.LoadFromBytes(SampleBytes());
    file.Save();
    return p;
  }();
  return path;
}

void BM_LoadFromBytes(benchmark::State& state) {
  const auto& bytes = SampleBytes();
  for (auto _ : state) {
    TvLangFile file("/bench/sample.lng", TvLangFile::NoLoad);
    file.LoadFromBytes(bytes);
    benchmark::DoNotOptimize(file.IdentCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMicrosecond);

// Memory held and its peak while loading, in file sizes: the heap counted by the replaced
// operator new below, from an empty start.
void BM_LoadFromDisk(benchmark::State& state) {
  const std::string path = SampleOnDisk();
  double held = 0;
  double peak = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    HeapPeak = before;
    TvLangFile file(path, TvLangFile::NoLoad);
    file.Load();
    benchmark::DoNotOptimize(file.IdentCount());
    held = static_cast<double>(HeapInUse() - before);
    peak = static_cast<double>(HeapPeak - before);
  }
  const auto size = static_cast<double>(std::filesystem::file_size(path));
  state.counters["held_per_file_byte"] = held / size;
  state.counters["peak_per_file_byte"] = peak / size;
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

// The peer of loading: the file's bytes read into a buffer of their size.
void BM_RawRead(benchmark::State& state) {
  const std::string path = SampleOnDisk();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd, buffer.get() + done, size - done, static_cast<off_t>(done));
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.get());
  }
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);

void BM_FindIdent(benchmark::State& state) {
  TvLangFile& file = SampleFile();
  std::uint16_t ident = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.FindIdent(ident));
    ident = static_cast<std::uint16_t>(ident % (kForms * kTextsPerForm) + 7);
  }
}
BENCHMARK(BM_FindIdent);

// What one form's translation asks: every text of the form by (form name, path), then its
// string and font through the cursor.
void BM_FormWalkLookups(benchmark::State& state) {
  TvLangFile& file = SampleFile();
  std::vector<std::string> paths;
  for (int text = 0; text < kTextsPerForm; ++text) paths.push_back(PropPath(text));
  const std::string form = FormName(kForms / 2);
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const int position = file.FindPropIdent(form, path);
      TvLangStr& str = file.StrAt(position);
      benchmark::DoNotOptimize(str.Str().size() + str.FontIndex());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTextsPerForm);
}
BENCHMARK(BM_FormWalkLookups)->Unit(benchmark::kMicrosecond);

// GetLangStr's work: an identifier's string copied out of the file.
void BM_LangStr(benchmark::State& state) {
  TvLangFile& file = SampleFile();
  std::uint16_t ident = 1;
  for (auto _ : state) {
    std::string str = file.StrAt(file.FindIdent(ident)).Str();
    benchmark::DoNotOptimize(str.data());
    ident = static_cast<std::uint16_t>(ident % (kForms * kTextsPerForm) + 7);
  }
}
BENCHMARK(BM_LangStr);

// The gettext peer of BM_LangStr: the same strings in a .mo catalog made by msgfmt, each under
// the message identifier "ident N", looked up with dgettext in the same order.
// Writes the catalog under a directory of its own and binds the domain to it; false when
// msgfmt fails.
bool PrepareGettext() {
  static TBenchDir dir;
  const std::filesystem::path messages = dir.Path / "xx" / "LC_MESSAGES";
  std::filesystem::create_directories(messages);
  {
    std::ofstream po(dir.Path / "bench.po");
    po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    const TvLangFile& file = SampleFile();
    for (int i = 0; i < file.IdentCount(); ++i) {
      po << "\nmsgid \"ident " << file.Idents(i).Ident << "\"\nmsgstr \"" << file.Idents(i).Str
         << "\"\n";
    }
  }
  const std::string command = "msgfmt -o '" + (messages / "vessabench.mo").string() + "' '" +
                              (dir.Path / "bench.po").string() + "'";
  if (std::system(command.c_str()) != 0) return false;
  std::setlocale(LC_ALL, "C.UTF-8");
  ::setenv("LANGUAGE", "xx", 1);
  ::bindtextdomain("vessabench", dir.Path.c_str());
  return std::string_view(::dgettext("vessabench", "ident 1")) != "ident 1";
}

void BM_Gettext(benchmark::State& state) {
  static const bool prepared = PrepareGettext();
  if (!prepared) {
    state.SkipWithError("no gettext catalog");
    return;
  }
  std::vector<std::string> ids;
  for (int ident = 0; ident <= kForms * kTextsPerForm; ++ident) {
    ids.push_back("ident " + std::to_string(ident));
  }
  std::uint16_t ident = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(::dgettext("vessabench", ids[ident].c_str()));
    ident = static_cast<std::uint16_t>(ident % (kForms * kTextsPerForm) + 7);
  }
}
BENCHMARK(BM_Gettext);

void BM_SaveToBytes(benchmark::State& state) {
  TvLangFileEdit file("/bench/sample.lng", TvLangFile::NoLoad);
  file.LoadFromBytes(SampleBytes());
  for (auto _ : state) benchmark::DoNotOptimize(file.SaveToBytes().size());
}
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMicrosecond);

// Includes writing beside the file, flushing it to the disk and renaming it.
void BM_Save(benchmark::State& state) {
  TvLangFileEdit file(SampleOnDisk(), TvLangFile::NoLoad);
  file.Load();
  for (auto _ : state) file.Save();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The peer of Save: the same bytes written beside the file, flushed, renamed over it, and the
// directory flushed.
void BM_RawDurableWrite(benchmark::State& state) {
  const std::string path = SampleOnDisk();
  const std::string temporary = path + ".raw";
  const std::string directory = std::filesystem::path(path).parent_path().string();
  const auto& bytes = SampleBytes();
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dirFd);
    ::close(dirFd);
  }
}
BENCHMARK(BM_RawDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vessa

// The replaced operators hand out malloc's blocks; g++ cannot see that new and free then match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now =
      vessa::HeapBytes.fetch_add(::malloc_usable_size(p)) + ::malloc_usable_size(p);
  if (now > vessa::HeapPeak) vessa::HeapPeak = now;
  return p;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  vessa::HeapBytes.fetch_sub(::malloc_usable_size(p));
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
