// A language switch of one window with the Qt backend, beside Qt's own retranslation of the
// same window in plain Qt widgets. The window holds N controls, a quarter each of labels,
// buttons, list boxes of five items and menu items; every text is translated. It comes in two
// layouts (the second argument):
//
//   0 grid    every control a child of the window, in a grid
//   1 panels  the labels, buttons and list boxes in panels of ten (a TPanel with a caption;
//             a QGroupBox with a title on Qt's side), the panels in a grid
//
//   VessaSwitch/N/L  a form with a TVessa shown by the Qt backend; SetLanguage loads the
//                    language's file and switches to it, which also gives every control the
//                    language's font
//   QtSwitch/N/L     QWidgets; the language's .qm file, made by lrelease from the same
//                    strings, is loaded into a QTranslator that is installed in place of the
//                    other, then setFont with the same language's font and
//                    setText(QCoreApplication::translate(...)) on every text, as uic's
//                    retranslateUi does
//   VessaLayoutCheck/N  the layout check of the Vessa window in its grid layout
//                       (qtreview/LayoutCheck.h) after a switch: every text's room and the
//                       language file's entries, against the switch itself
//
// Both sides load the language's file, set the same fonts and paint the whole window after
// each switch, offscreen. The counter per_text is the time of one switch divided by the texts
// it translated (a list box's item counts as a text), the figure to compare between the two.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/Panel.h"
#include "qtreview/LayoutCheck.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

namespace vessa {
namespace {

constexpr int kListItems = 5;
constexpr int kMenuItemsPerMenu = 25;  // a menu on the bar and the items it opens
constexpr int kCellWidth = 100;
constexpr int kCellHeight = 30;
constexpr int kColumns = 12;
constexpr int kWindowWidth = kColumns * kCellWidth;
constexpr int kWindowHeight = 800;
constexpr const char* kContext = "BenchWindow";
constexpr const char* kFormName = "BenchForm";
constexpr int kPanelControls = 10;  // controls in a panel: two rows of five
constexpr int kPanelColumns = 5;
constexpr int kPanelWidth = kPanelColumns * kCellWidth + 8;
constexpr int kPanelHeight = 2 * kCellHeight + 24;

enum class TLayout { Grid = 0, Panels = 1 };

struct TBenchFont {
  const char* Name;
  std::uint16_t Size;
  TFontStyles Style;
};

// The two languages switched between: a language file and a .qm file each.
struct TLanguage {
  std::string Name;    // the language file's name, without ".lng"
  std::string Prefix;  // what its translations start with
  std::vector<TBenchFont> Fonts;
};

const TLanguage kLanguages[] = {
    {"bench_de", "Text", {{"Tahoma", 8, {}}, {"Arial", 10, {TFontStyle::fsBold}}}},
    {"bench_ru", "Текст", {{"MS Sans Serif", 9, {}}, {"Times New Roman", 10, {}}}},
};

// What a window of N controls holds; each text is known by its English source.
struct TShape {
  TShape(int controls, TLayout layout)
      : PerKind(controls / 4),
        Menus(std::max(1, PerKind / kMenuItemsPerMenu)),
        Panels(layout == TLayout::Panels ? (3 * PerKind + kPanelControls - 1) / kPanelControls
                                         : 0) {}

  int Texts() const { return PerKind * (3 + kListItems) + Panels; }
  // The source of the `index`th text of a kind ("Label", "Button", "Item", "Menu").
  static std::string Source(const char* kind, int index) {
    return std::string(kind) + " " + std::to_string(index);
  }
  // Where the `index`th of the grid's controls sits, in the window or, in panels, in its
  // panel.
  QRect Cell(int index, int height) const {
    if (Panels == 0) {
      return {(index % kColumns) * kCellWidth, (index / kColumns) * kCellHeight, kCellWidth - 4,
              height};
    }
    const int inPanel = index % kPanelControls;
    return {4 + (inPanel % kPanelColumns) * kCellWidth,
            20 + (inPanel / kPanelColumns) * kCellHeight, kCellWidth - 4, height};
  }
  // The panel the `index`th control goes into, and where that panel sits.
  static int PanelOf(int index) { return index / kPanelControls; }
  static QRect PanelCell(int panel) {
    constexpr int perRow = kWindowWidth / kPanelWidth;
    return {(panel % perRow) * kPanelWidth, (panel / perRow) * kPanelHeight, kPanelWidth - 4,
            kPanelHeight - 4};
  }
  // The menu on the bar that the `index`th menu item belongs to, or -1 when it is one.
  int MenuOf(int index) const { return index < Menus ? -1 : index % Menus; }

  int PerKind;
  int Menus;
  int Panels;  // 0 in the grid layout
};

std::string Translation(const TLanguage& language, const std::string& source) {
  return language.Prefix + " " + source;
}

// ---- Files ----

// A directory of its own that becomes the working directory, removed at exit.
class TBenchDir {
 public:
  TBenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qtbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
    FSaved = std::filesystem::current_path();
    std::filesystem::current_path(FPath);
  }
  ~TBenchDir() {
    std::error_code ignored;
    std::filesystem::current_path(FSaved, ignored);
    std::filesystem::remove_all(FPath, ignored);
  }
  TBenchDir(const TBenchDir&) = delete;
  TBenchDir& operator=(const TBenchDir&) = delete;

 private:
  std::filesystem::path FPath;
  std::filesystem::path FSaved;
};

std::string ListText(const TLanguage* language, int list) {
  std::string text;
  for (int item = 0; item < kListItems; ++item) {
    const std::string source = TShape::Source("Item", list * kListItems + item);
    text += language != nullptr ? Translation(*language, source) : source;
    text += "\r\n";
  }
  return text;
}

// The language file of `language` for the window: every text with a font of the language,
// the menu items with none (they take the font entered last, which they do not show).
void WriteLangFile(const TShape& shape, const TLanguage& language) {
  TvLangFileEdit file(std::filesystem::absolute(language.Name + ".lng").string(),
                      TvLangFile::NoLoad);
  file.CaptureLocale();
  for (const TBenchFont& font : language.Fonts) file.AddFont(font.Name, font.Size, font.Style);
  std::uint16_t ident = 0;
  auto add = [&](const std::string& path, std::string text, int font) {
    file.AddPropStr(++ident, kFormName, path, std::move(text), static_cast<std::uint16_t>(font));
  };
  for (int i = 0; i < shape.PerKind; ++i) {
    const int font = 1 + i % 2;
    add("Label" + std::to_string(i) + ".Caption", Translation(language, TShape::Source("Label", i)),
        font);
    add("Button" + std::to_string(i) + ".Caption",
        Translation(language, TShape::Source("Button", i)), font);
    add("ListBox" + std::to_string(i) + ".Items.Text", ListText(&language, i), font);
    add("MenuItem" + std::to_string(i) + ".Caption",
        Translation(language, TShape::Source("Menu", i)), 0);
  }
  for (int i = 0; i < shape.Panels; ++i) {
    add("Panel" + std::to_string(i) + ".Caption", Translation(language, TShape::Source("Panel", i)),
        1 + i % 2);
  }
  file.Save();
}

std::string XmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The .qm file of `language` for the window, made by lrelease from a .ts file.
std::string WriteQmFile(const TShape& shape, const TLanguage& language) {
  const std::string ts = language.Name + ".ts";
  const std::string qm = std::filesystem::absolute(language.Name + ".qm").string();
  {
    std::ofstream out(ts, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n"
        << "<context>\n<name>" << kContext << "</name>\n";
    auto message = [&](const std::string& source) {
      out << "<message><source>" << XmlEscaped(source) << "</source><translation>"
          << XmlEscaped(Translation(language, source)) << "</translation></message>\n";
    };
    for (int i = 0; i < shape.PerKind; ++i) {
      message(TShape::Source("Label", i));
      message(TShape::Source("Button", i));
      for (int item = 0; item < kListItems; ++item) {
        message(TShape::Source("Item", i * kListItems + item));
      }
      message(TShape::Source("Menu", i));
    }
    for (int i = 0; i < shape.Panels; ++i) message(TShape::Source("Panel", i));
    out << "</context>\n</TS>\n";
  }
  const std::string command = std::string(VESSA_LRELEASE) + " -silent " + ts + " -qm " + qm;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("lrelease failed: " + command);
  return qm;
}

// Paints the whole window now and delivers what the changes posted, as an event loop would.
void Paint(QWidget& window) {
  window.repaint();
  QCoreApplication::processEvents();
}

// Switches to each language once, so that every font and every text has been shown before
// the measured switches begin and a single measured switch is a steady one.
template <class Window>
void WarmUp(Window& window) {
  window.Switch();
  window.Switch();
}

// ---- Our forms ----

class TVessaWindow {
 public:
  TVessaWindow(TQtBackend& backend, int controls, TLayout layout) : FShape(controls, layout) {
    for (const TLanguage& language : kLanguages) WriteLangFile(FShape, language);
    // A module of its own, so that the first language is set afresh for every size.
    FLocaliser.emplace();
    FForm.reset(new TForm(nullptr));
    FForm->SetName(kFormName);
    FForm->SetClientWidth(kWindowWidth);
    FForm->SetClientHeight(kWindowHeight);
    BuildControls();
    BuildMenu();
    new TVessa(FForm.get());
    SetLanguage(kLanguages[0].Name);
    CheckTranslated(kLanguages[0]);
    FForm->Show();
    FWindow = &backend.WindowFor(*FForm);
    Paint(*FWindow);
    WarmUp(*this);
  }

  // Switches to the other language and paints. Never inlined, so that a profiler can count
  // one switch on its own (valgrind --toggle-collect='*Window::Switch*').
  [[gnu::noinline]] void Switch() {
    FCurrent = 1 - FCurrent;
    SetLanguage(kLanguages[FCurrent].Name);
    Paint(*FWindow);
  }

  int Texts() const { return FShape.Texts(); }

  // The layout check of the window as it shows now: what VESSA_LAYOUT_REPORT and the review
  // run add to a switch.
  [[gnu::noinline]] std::size_t Check() const { return LayoutProblems(*FWindow).size(); }

 private:
  void BuildControls() {
    int cell = 0;
    std::vector<TPanel*> panels;
    for (int i = 0; i < FShape.Panels; ++i) {
      auto* panel = new TPanel(FForm.get());
      panel->SetName("Panel" + std::to_string(i));
      const QRect bounds = TShape::PanelCell(i);
      panel->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
      panel->SetParent(FForm.get());
      panel->SetCaption(TShape::Source("Panel", i));
      panels.push_back(panel);
    }
    auto place = [&](TControl& control, const std::string& name, int height) {
      control.SetName(name);
      const QRect bounds = FShape.Cell(cell, height);
      control.SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
      control.SetParent(panels.empty() ? static_cast<TWinControl*>(FForm.get())
                                       : panels[static_cast<std::size_t>(TShape::PanelOf(cell))]);
      ++cell;
    };
    for (int i = 0; i < FShape.PerKind; ++i) {
      auto* label = new TLabel(FForm.get());
      label->SetAutoSize(false);
      place(*label, "Label" + std::to_string(i), 20);
      label->SetCaption(TShape::Source("Label", i));
      auto* button = new TButton(FForm.get());
      place(*button, "Button" + std::to_string(i), 26);
      button->SetCaption(TShape::Source("Button", i));
      auto* list = new TListBox(FForm.get());
      place(*list, "ListBox" + std::to_string(i), 26);
      list->Items()->SetText(ListText(nullptr, i));
    }
  }

  void BuildMenu() {
    auto* menu = new TMainMenu(FForm.get());
    menu->SetName("MainMenu");
    std::vector<TMenuItem*> menus;
    for (int i = 0; i < FShape.PerKind; ++i) {
      auto* item = new TMenuItem(FForm.get());
      item->SetName("MenuItem" + std::to_string(i));
      item->SetCaption(TShape::Source("Menu", i));
      const int parent = FShape.MenuOf(i);
      if (parent < 0) {
        menu->Items()->Add(item);
        menus.push_back(item);
      } else {
        menus[parent]->Add(item);
      }
    }
    FForm->SetMenu(menu);
  }

  void CheckTranslated(const TLanguage& language) const {
    const auto* label = As<TLabel>(FForm->FindComponent("Label0"));
    if (label->Caption() != Translation(language, TShape::Source("Label", 0))) {
      throw std::runtime_error("the window was not translated: " + label->Caption());
    }
  }

  TShape FShape;
  std::optional<TVessaModuleScope> FLocaliser;  // ends after the form
  TComponentPtr<TForm> FForm;
  TQtFormWindow* FWindow = nullptr;  // the backend's
  int FCurrent = 0;
};

// ---- Plain Qt ----

class TQtWindow {
 public:
  TQtWindow(int controls, TLayout layout) : FShape(controls, layout) {
    for (const TLanguage& language : kLanguages) {
      FQmFiles.push_back(QString::fromStdString(WriteQmFile(FShape, language)));
      FFonts.emplace_back();
      for (const TBenchFont& face : language.Fonts) {
        QFont font(face.Name, face.Size);
        font.setBold(face.Style.Contains(TFontStyle::fsBold));
        FFonts.back().push_back(font);
      }
    }
    FWindow.resize(kWindowWidth, kWindowHeight);
    auto* bar = new QMenuBar(&FWindow);
    auto* client = new QWidget(&FWindow);
    client->setGeometry(0, bar->sizeHint().height(), kWindowWidth, kWindowHeight);
    BuildWidgets(*client);
    BuildMenu(*bar);
    Load(0);
    Retranslate();
    FWindow.show();
    Paint(FWindow);
    WarmUp(*this);
  }

  ~TQtWindow() { QCoreApplication::removeTranslator(&FTranslator); }
  TQtWindow(const TQtWindow&) = delete;
  TQtWindow& operator=(const TQtWindow&) = delete;

  // Switches to the other language and paints. Never inlined, so that a profiler can count
  // one switch on its own (valgrind --toggle-collect='*Window::Switch*').
  [[gnu::noinline]] void Switch() {
    FCurrent = 1 - FCurrent;
    Load(FCurrent);
    Retranslate();
    Paint(FWindow);
  }

  int Texts() const { return FShape.Texts(); }

 private:
  // Loads the language's .qm file into the one translator, installed in place of the other.
  void Load(int language) {
    QCoreApplication::removeTranslator(&FTranslator);
    if (!FTranslator.load(FQmFiles[static_cast<std::size_t>(language)])) {
      throw std::runtime_error("cannot load the .qm file");
    }
    QCoreApplication::installTranslator(&FTranslator);
  }

  void BuildWidgets(QWidget& client) {
    for (int i = 0; i < FShape.Panels; ++i) {
      auto* group = new QGroupBox(&client);
      group->setGeometry(TShape::PanelCell(i));
      FGroups.push_back({group, TShape::Source("Panel", i)});
    }
    int cell = 0;
    // The parent of the next control: the window's client, or in panels its group box.
    auto parent = [&]() -> QWidget* {
      return FGroups.empty() ? &client
                             : FGroups[static_cast<std::size_t>(TShape::PanelOf(cell))].first;
    };
    auto place = [&](QWidget& widget, int height, int index) {
      widget.setGeometry(FShape.Cell(cell++, height));
      FFonted.push_back({&widget, index % 2});
    };
    for (int i = 0; i < FShape.PerKind; ++i) {
      auto* label = new QLabel(parent());
      place(*label, 20, i);
      FLabels.push_back({label, TShape::Source("Label", i)});
      auto* button = new QPushButton(parent());
      place(*button, 26, i);
      FButtons.push_back({button, TShape::Source("Button", i)});
      auto* list = new QListWidget(parent());
      place(*list, 26, i);
      for (int item = 0; item < kListItems; ++item) {
        auto* row = new QListWidgetItem(list);
        FItems.push_back({row, TShape::Source("Item", i * kListItems + item)});
      }
    }
  }

  void BuildMenu(QMenuBar& bar) {
    std::vector<QMenu*> menus;
    for (int i = 0; i < FShape.PerKind; ++i) {
      const int parent = FShape.MenuOf(i);
      if (parent < 0) {
        QMenu* menu = bar.addMenu(QString());
        menus.push_back(menu);
        FMenus.push_back({menu, TShape::Source("Menu", i)});
      } else {
        FActions.push_back({menus[parent]->addAction(QString()), TShape::Source("Menu", i)});
      }
    }
  }

  static QString Tr(const std::string& source) {
    return QCoreApplication::translate(kContext, source.c_str());
  }

  // What uic's retranslateUi does: every text through the installed translators; and the
  // language's fonts, as the language file gives them on our side.
  void Retranslate() {
    const std::vector<QFont>& fonts = FFonts[static_cast<std::size_t>(FCurrent)];
    for (const auto& [widget, font] : FFonted)
      widget->setFont(fonts[static_cast<std::size_t>(font)]);
    for (std::size_t i = 0; i < FGroups.size(); ++i) {
      FGroups[i].first->setFont(fonts[i % 2]);
      FGroups[i].first->setTitle(Tr(FGroups[i].second));
    }
    for (const auto& [label, source] : FLabels) label->setText(Tr(source));
    for (const auto& [button, source] : FButtons) button->setText(Tr(source));
    for (const auto& [item, source] : FItems) item->setText(Tr(source));
    for (const auto& [menu, source] : FMenus) menu->setTitle(Tr(source));
    for (const auto& [action, source] : FActions) action->setText(Tr(source));
  }

  TShape FShape;
  std::vector<QString> FQmFiles;           // each language's
  std::vector<std::vector<QFont>> FFonts;  // each language's fonts, as its language file's
  QTranslator FTranslator;
  int FCurrent = 0;
  QWidget FWindow;                                // owns every widget below
  std::vector<std::pair<QWidget*, int>> FFonted;  // with its font's index in the language
  std::vector<std::pair<QGroupBox*, std::string>> FGroups;
  std::vector<std::pair<QLabel*, std::string>> FLabels;
  std::vector<std::pair<QPushButton*, std::string>> FButtons;
  std::vector<std::pair<QListWidgetItem*, std::string>> FItems;
  std::vector<std::pair<QMenu*, std::string>> FMenus;
  std::vector<std::pair<QAction*, std::string>> FActions;
};

// ---- Benchmarks ----

TQtBackend* Backend = nullptr;

void SetCounters(benchmark::State& state, int texts) {
  state.counters["texts"] = texts;
  state.counters["per_text"] = benchmark::Counter(
      texts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

TLayout LayoutOf(const benchmark::State& state) { return static_cast<TLayout>(state.range(1)); }

void VessaSwitch(benchmark::State& state) {
  TVessaWindow window(*Backend, static_cast<int>(state.range(0)), LayoutOf(state));
  for (auto _ : state) window.Switch();
  SetCounters(state, window.Texts());
}

// The layout check of the same window after a switch, against the switch itself.
void VessaLayoutCheck(benchmark::State& state) {
  TVessaWindow window(*Backend, static_cast<int>(state.range(0)), TLayout::Grid);
  std::size_t problems = 0;
  for (auto _ : state) problems = window.Check();
  benchmark::DoNotOptimize(problems);
  SetCounters(state, window.Texts());
}

void QtSwitch(benchmark::State& state) {
  TQtWindow window(static_cast<int>(state.range(0)), LayoutOf(state));
  for (auto _ : state) window.Switch();
  SetCounters(state, window.Texts());
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int layout = 0; layout < 2; ++layout) {
    for (int controls : {100, 1000, 10000}) bench->Args({controls, layout});
  }
  bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(VessaSwitch)->Apply(Sizes);
BENCHMARK(QtSwitch)->Apply(Sizes);
BENCHMARK(VessaLayoutCheck)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vessa

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vessa::TBenchDir dir;
  vessa::TQtBackend backend(vessa::TQtDisplay::Offscreen);
  vessa::TFrameworkScope framework(&backend);
  vessa::Backend = &backend;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
