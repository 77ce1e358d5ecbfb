// A language switch without windows: forms of 100, 1,000 and 10,000 controls, every text
// translated and filed with a font, switched between two languages with SetLanguage, which
// loads the language's file each time. The peer calls the same setters directly with the same
// strings and fonts. The form comes in three shapes (TShape), as real forms differ:
//
//   mixed     labels, buttons, list boxes of five items and menu items in turn; labels and
//             buttons have a hint too
//   captions  the same controls, one text each (no hints), menu items' texts with a font too
//   panels    the mixed controls in panels of ten, each panel with a caption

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
#include "platform/controls/Panel.h"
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

enum class TShape { Mixed = 0, Captions = 1, Panels = 2 };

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
  TSwitchFixture(int controls, TShape shape) : FShape(shape) {
    std::string pattern = (std::filesystem::temp_directory_path() / "switchbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    FDir = pattern;
    FSavedDir = std::filesystem::current_path();
    std::filesystem::current_path(FDir);
    FFramework = std::make_unique<TFrameworkScope>();
    FModule = std::make_unique<TVessaModuleScope>();
    BuildForm(controls);
    for (int language = 0; language < 2; ++language) WriteLanguage(language);
    new TVessa(FForm.get());  // owned by the form
    SetLanguage("lang1");
  }

  ~TSwitchFixture() {
    FForm.reset();
    FModule.reset();
    FFramework.reset();
    std::filesystem::current_path(FSavedDir);
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }

  // One switch: the other language's file is loaded and the form is walked. Neither this nor
  // SetDirectly is inlined, so that a profiler can count one call on its own
  // (valgrind --toggle-collect='*TSwitchFixture::S*').
  [[gnu::noinline]] void Switch() {
    FLanguage ^= 1;
    SetLanguage(FLanguage == 0 ? "lang0" : "lang1");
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
  void AddCaptionedControl(const std::string& name, TWinControl& parent) {
    auto* control = new TCaptioned(FForm.get());
    control->SetName(name);
    control->SetParent(&parent);
    AddText(
        name + ".Caption", [control](std::string s) { control->SetCaption(s); }, control->Font());
    if (FShape == TShape::Captions) return;
    AddText(
        name + ".Hint", [control](std::string s) { control->SetHint(s); }, control->Font());
  }

  // `font` is the font the walk pairs the text with: the control's own, or for a menu item the
  // font entered last, which the walk updates as well when the text is filed with a font.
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

  // A panel of its own for every ten controls in the panels shape; else the form.
  TWinControl& ParentOf(int control) {
    if (FShape != TShape::Panels) return *FForm;
    if (control % 10 == 0) {
      FPanel = new TPanel(FForm.get());
      FPanel->SetName("Panel" + std::to_string(control / 10));
      FPanel->SetParent(FForm.get());
      AddText(
          FPanel->Name() + ".Caption", [panel = FPanel](std::string s) { panel->SetCaption(s); },
          FPanel->Font());
    }
    return *FPanel;
  }

  void BuildForm(int controls) {
    FForm.reset(new TForm(nullptr));
    FForm->SetName("Form1");
    auto* menu = new TMainMenu(FForm.get());
    menu->SetName("MainMenu1");
    TFont* lastFont = FForm->Font();
    for (int i = 0; i < controls; ++i) {
      const std::string name = std::to_string(i);
      TWinControl& parent = ParentOf(i);
      switch (i % 4) {
        case 0:
          AddCaptionedControl<TLabel>("Label" + name, parent);
          break;
        case 1:
          AddCaptionedControl<TButton>("Button" + name, parent);
          break;
        case 2: {
          auto* list = new TListBox(FForm.get());
          list->SetName("ListBox" + name);
          list->SetParent(&parent);
          list->Items()->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n");
          AddText(
              list->Name() + ".Items.Text", [list](std::string s) { list->Items()->SetText(s); },
              list->Font());
          for (std::string& text : FTexts.back().Texts)
            text = "1\r\n2\r\n3\r\n4\r\n" + text + "\r\n";
          lastFont = list->Font();
          break;
        }
        default: {
          auto* item = new TMenuItem(FForm.get());
          item->SetName("MenuItem" + name);
          menu->Items()->Add(item);
          AddText(
              item->Name() + ".Caption", [item](std::string s) { item->SetCaption(s); },
              FShape == TShape::Captions ? lastFont : nullptr);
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
  TShape FShape;
  TPanel* FPanel = nullptr;  // the panel being filled; owned by the form
  std::vector<TBenchText> FTexts;
  int FLanguage = 1;
};

void Shapes(benchmark::internal::Benchmark* bench) {
  for (int shape = 0; shape < 3; ++shape) {
    for (int controls : {100, 1000, 10000}) bench->Args({controls, shape});
  }
  bench->Unit(benchmark::kMicrosecond);
}

void BM_SwitchModelOnly(benchmark::State& state) {
  TSwitchFixture fixture(static_cast<int>(state.range(0)), static_cast<TShape>(state.range(1)));
  for (auto _ : state) fixture.Switch();
  state.counters["texts"] = static_cast<double>(fixture.TextCount());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.TextCount()));
}
BENCHMARK(BM_SwitchModelOnly)->Apply(Shapes);

void BM_SwitchDirectSetters(benchmark::State& state) {
  TSwitchFixture fixture(static_cast<int>(state.range(0)), static_cast<TShape>(state.range(1)));
  for (auto _ : state) fixture.SetDirectly();
  state.counters["texts"] = static_cast<double>(fixture.TextCount());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.TextCount()));
}
BENCHMARK(BM_SwitchDirectSetters)->Apply(Shapes);

}  // namespace
}  // namespace vessa
