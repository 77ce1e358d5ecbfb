// A language switch without windows: forms of 100, 1,000 and 10,000 controls (labels,
// buttons, list boxes of five items, menu items), every text translated and every control's
// texts filed with a font, switched between two loaded languages. The peer calls the same
// setters directly with the same strings.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

namespace vessa {
namespace {

// One text of the form: its key, its translation in each language, its font, and the setter
// the peer calls.
struct TBenchText {
  std::string Path;
  std::string Texts[2];
  std::uint16_t FontNumber = 0;  // from 1; 0 for none
  std::function<void(std::string)> Set;
  TFont* Font = nullptr;
};

struct TBenchFont {
  const char* Name;
  std::uint16_t Size;
  TFontStyles Style;
};
const TBenchFont kFonts[2] = {{"Tahoma", 9, {}}, {"DejaVu Sans", 10, {TFontStyle::fsBold}}};

std::string Translation(int language, const std::string& path) {
  return (language == 0 ? "Übersetzt " : "Переведено ") + path;
}

// The form, its texts and both language files, in a directory of its own.
class TSwitchFixture {
 public:
  explicit TSwitchFixture(int controls) {
    std::string pattern = (std::filesystem::temp_directory_path() / "switchbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    FDir = pattern;
    FSavedDir = std::filesystem::current_path();
    std::filesystem::current_path(FDir);
    FFramework = std::make_unique<TFrameworkScope>();
    FModule = std::make_unique<TVessaModuleScope>();
    BuildForm(controls);
    for (int language = 0; language < 2; ++language) WriteLanguage(language);
    SetLanguage("lang1");
    FOther = std::make_unique<TvLangFile>("lang0");
    FVessa = new TVessa(FForm.get());
  }

  ~TSwitchFixture() {
    FForm.reset();
    FOther.reset();
    FModule.reset();
    FFramework.reset();
    std::filesystem::current_path(FSavedDir);
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }

  // One switch: the other loaded language becomes the shared file and the form is walked.
  // Neither this nor SetDirectly is inlined, so that a profiler can count one call on its
  // own (valgrind --toggle-collect='*TSwitchFixture::S*').
  [[gnu::noinline]] void Switch() {
    std::swap(LangState.SharedLangFile, FOther);
    FVessa->Translate();
  }

  // The same texts and fonts set directly, alternating languages as Switch does.
  [[gnu::noinline]] void SetDirectly() {
    FLanguage ^= 1;
    for (const TBenchText& text : FTexts) {
      text.Set(text.Texts[FLanguage]);
      if (text.FontNumber == 0) continue;
      const TBenchFont& font = kFonts[text.FontNumber - 1];
      text.Font->Update([&font](TFont& shown) {
        shown.SetName(font.Name);
        shown.SetSize(font.Size);
        shown.SetStyle(font.Style);
      });
    }
  }

  std::size_t TextCount() const { return FTexts.size(); }

 private:
  // A label or a button: its caption and hint, both shown in its font.
  template <class TCaptioned>
  void AddCaptionedControl(const std::string& name) {
    auto* control = new TCaptioned(FForm.get());
    control->SetName(name);
    control->SetParent(FForm.get());
    AddText(
        name + ".Caption", [control](std::string s) { control->SetCaption(s); }, control->Font());
    AddText(
        name + ".Hint", [control](std::string s) { control->SetHint(s); }, control->Font());
  }

  void AddText(std::string path, std::function<void(std::string)> set, TFont* font) {
    TBenchText text;
    text.Texts[0] = Translation(0, path);
    text.Texts[1] = Translation(1, path);
    text.FontNumber = font != nullptr ? static_cast<std::uint16_t>(1 + FTexts.size() % 2) : 0;
    text.Path = std::move(path);
    text.Set = std::move(set);
    text.Font = font;
    FTexts.push_back(std::move(text));
  }

  void BuildForm(int controls) {
    FForm.reset(new TForm(nullptr));
    FForm->SetName("Form1");
    auto* menu = new TMainMenu(FForm.get());
    menu->SetName("MainMenu1");
    for (int i = 0; i < controls; ++i) {
      const std::string name = std::to_string(i);
      switch (i % 4) {
        case 0:
          AddCaptionedControl<TLabel>("Label" + name);
          break;
        case 1:
          AddCaptionedControl<TButton>("Button" + name);
          break;
        case 2: {
          auto* list = new TListBox(FForm.get());
          list->SetName("ListBox" + name);
          list->SetParent(FForm.get());
          list->Items()->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n");
          AddText(
              list->Name() + ".Items.Text", [list](std::string s) { list->Items()->SetText(s); },
              list->Font());
          for (std::string& text : FTexts.back().Texts)
            text = "1\r\n2\r\n3\r\n4\r\n" + text + "\r\n";
          break;
        }
        default: {
          auto* item = new TMenuItem(FForm.get());
          item->SetName("MenuItem" + name);
          menu->Items()->Add(item);
          AddText(
              item->Name() + ".Caption", [item](std::string s) { item->SetCaption(s); }, nullptr);
        }
      }
    }
  }

  void WriteLanguage(int language) {
    const std::string name = "lang" + std::to_string(language);
    TvLangFileEdit file(name + ".lng", TvLangFile::NoLoad);
    for (const TBenchFont& font : kFonts) file.AddFont(font.Name, font.Size, font.Style);
    std::uint16_t ident = 0;
    for (const TBenchText& text : FTexts) {
      file.AddPropStr(++ident, "Form1", text.Path, text.Texts[language], text.FontNumber);
    }
    file.Save();
  }

  std::filesystem::path FDir;
  std::filesystem::path FSavedDir;
  std::unique_ptr<TFrameworkScope> FFramework;
  std::unique_ptr<TVessaModuleScope> FModule;
  TComponentPtr<TForm> FForm;
  TVessa* FVessa = nullptr;  // owned by the form
  std::shared_ptr<TvLangFile> FOther;
  std::vector<TBenchText> FTexts;
  int FLanguage = 0;
};

void BM_SwitchModelOnly(benchmark::State& state) {
  TSwitchFixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) fixture.Switch();
  state.counters["texts"] = static_cast<double>(fixture.TextCount());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.TextCount()));
}
BENCHMARK(BM_SwitchModelOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SwitchDirectSetters(benchmark::State& state) {
  TSwitchFixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) fixture.SetDirectly();
  state.counters["texts"] = static_cast<double>(fixture.TextCount());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.TextCount()));
}
BENCHMARK(BM_SwitchDirectSetters)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vessa
