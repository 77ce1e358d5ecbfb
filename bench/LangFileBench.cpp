// Language files of a realistic size: 50 forms of 200 texts each, 10,000 entries in all.
// Loading, the look-ups of a running application and saving.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"

namespace vessa {
namespace {

constexpr int kForms = 50;
constexpr int kTextsPerForm = 200;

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
      str.append(8 + random() % 40, 'x');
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

void BM_LoadFromDisk(benchmark::State& state) {
  const std::string path = SampleOnDisk();
  for (auto _ : state) {
    TvLangFile file(path, TvLangFile::NoLoad);
    file.Load();
    benchmark::DoNotOptimize(file.IdentCount());
  }
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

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

}  // namespace
}  // namespace vessa
