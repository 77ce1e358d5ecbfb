// Switching plain Qt Widgets windows between English and Russian: Vessa's Qt localiser
// against the Qt way, on each uic-compiled form of BenchForms.h. Both sides translate the same
// texts of the same form; every text's Russian is "Перевод: " and the English.
//
//   QtSwitch/F            a switch the Qt way: the Russian .qm loaded into a QTranslator and
//                         installed (or the translator removed, for English), the change
//                         events delivered, retranslateUi, and the window painted
//   VessaSwitch/F         a switch with a TvQtLocaliser: SetLanguage, which loads the
//                         language's file, and the window painted
//   QtFirstSwitch/F       the first switch of a window shown in English to Russian, the
//                         translator made and loaded for it
//   VessaFirstSwitch/F    the same with a TvQtLocaliser, Russian never loaded before
//   QtRetranslate/F       one retranslateUi of a window shown in English, the Russian
//                         translator installed since: the peer of attaching
//   VessaAttach/F         attaching a TvQtLocaliser to a window shown in English while the
//                         language is Russian: it translates the window at once
//
// The first switches and the attaching make a window for each measurement; only the switch or
// the attaching is timed. Every figure is the process's CPU time: the offscreen platform
// paints in this thread, so painting is in it, and other programs on the machine are not.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTranslator>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "BenchForms.h"
#include "langfile/LangFileEdit.h"
#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "vessa/LangState.h"

namespace vessa {
namespace {

constexpr std::string_view kTranslated = "Перевод: ";

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The directory of one form's language files: english.lng as `lngtool capture` makes it from
// the form, and russian.lng with every text translated by the rule the .ts file follows.
std::filesystem::path WriteLanguageFiles(const TBenchFormKind& kind,
                                         const std::filesystem::path& root) {
  const std::filesystem::path dir = root / kind.Name;
  std::filesystem::create_directories(dir);
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  TUiForm form = ReadUiForm(ReadFile(kind.Ui), kind.Ui, *names);
  TvLangFileEdit english((dir / "english.lng").string(), TvLangFile::NoLoad);
  CaptureUiForm(english, form);
  english.Save();
  for (TUiText& text : form.Texts) text.Value = std::string(kTranslated) + text.Value;
  TvLangFileEdit russian((dir / "russian.lng").string(), TvLangFile::NoLoad);
  CaptureUiForm(russian, form);
  russian.Save();
  return dir;
}

// Paints the whole window now and delivers what the changes posted, as an event loop would.
void Paint(QWidget& window) {
  window.repaint();
  QCoreApplication::processEvents();
}

// A window of the form, shown and painted in English.
std::unique_ptr<TBenchForm> ShownForm(const TBenchFormKind& kind) {
  std::unique_ptr<TBenchForm> form = kind.Make();
  form->Window().resize(1200, 800);
  form->Window().show();
  Paint(form->Window());
  return form;
}

bool IsRussian(TBenchForm& form) {
  return form.Window().windowTitle().startsWith(QString::fromUtf8(kTranslated.data()));
}

void Check(benchmark::State& state, TBenchForm& form, bool russian) {
  if (IsRussian(form) != russian) state.SkipWithError("the window was not translated");
}

// The CPU time the process has used, in seconds: the clock of every figure here, as in the
// framework's benchmarks, so that other programs on a busy machine do not count.
double ProcessSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times `step` alone, in CPU time; `prepare` runs before it, untimed.
template <class Prepare, class Step>
void TimeEach(benchmark::State& state, Prepare prepare, Step step) {
  for (auto _ : state) {
    auto prepared = prepare();
    const double start = ProcessSeconds();
    step(prepared);
    state.SetIterationTime(ProcessSeconds() - start);
  }
}

// The timed steps, each in a function of its own, so that a profiler can take it alone
// (scripts/bench-instructions counts their instructions with callgrind's --toggle-collect).
[[gnu::noinline]] void SwitchTheQtWay(benchmark::State& state, const TBenchFormKind& kind,
                                      TBenchForm& form, QTranslator& translator, bool russian) {
  if (russian) {
    if (!translator.load(kind.Qm)) state.SkipWithError("cannot load the .qm file");
    QCoreApplication::installTranslator(&translator);
  } else {
    QCoreApplication::removeTranslator(&translator);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  form.Retranslate();
  Paint(form.Window());
}

[[gnu::noinline]] void SwitchWithVessa(TBenchForm& form, bool russian) {
  SetLanguage(russian ? "russian" : "english");
  Paint(form.Window());
}

[[gnu::noinline]] void FirstSwitchTheQtWay(benchmark::State& state, const TBenchFormKind& kind,
                                           TBenchForm& form, QTranslator& translator) {
  SwitchTheQtWay(state, kind, form, translator, true);
}

[[gnu::noinline]] void FirstSwitchWithVessa(TBenchForm& form) { SwitchWithVessa(form, true); }

[[gnu::noinline]] void RetranslateOnce(TBenchForm& form) { form.Retranslate(); }

[[gnu::noinline]] void AttachVessa(TBenchForm& form) { new TvQtLocaliser(form.Window()); }

void QtSwitch(benchmark::State& state, const TBenchFormKind& kind) {
  std::unique_ptr<TBenchForm> form = ShownForm(kind);
  QTranslator translator;
  bool russian = false;
  for (auto _ : state) {
    russian = !russian;
    SwitchTheQtWay(state, kind, *form, translator, russian);
  }
  Check(state, *form, russian);
  QCoreApplication::removeTranslator(&translator);
}

void VessaSwitch(benchmark::State& state, const TBenchFormKind& kind) {
  const TVessaModuleScope module;
  std::unique_ptr<TBenchForm> form = ShownForm(kind);
  new TvQtLocaliser(form->Window());
  bool russian = false;
  for (auto _ : state) {
    russian = !russian;
    SwitchWithVessa(*form, russian);
  }
  Check(state, *form, russian);
}

void QtFirstSwitch(benchmark::State& state, const TBenchFormKind& kind) {
  TimeEach(
      state, [&] { return std::make_pair(ShownForm(kind), std::make_unique<QTranslator>()); },
      [&](auto& prepared) {
        auto& [form, translator] = prepared;
        FirstSwitchTheQtWay(state, kind, *form, *translator);
        Check(state, *form, true);
        QCoreApplication::removeTranslator(translator.get());
      });
}

// A window with a localiser, shown in English, in a localiser module of its own.
struct TLocalisedWindow {
  explicit TLocalisedWindow(const TBenchFormKind& kind) : Form(ShownForm(kind)) {
    Module.emplace();
    new TvQtLocaliser(Form->Window());
    SetLanguage("english");
  }
  ~TLocalisedWindow() {
    Form.reset();
    Module.reset();
  }
  std::unique_ptr<TBenchForm> Form;
  std::optional<TVessaModuleScope> Module;
};

void VessaFirstSwitch(benchmark::State& state, const TBenchFormKind& kind) {
  TimeEach(
      state, [&] { return std::make_unique<TLocalisedWindow>(kind); },
      [&](auto& window) {
        FirstSwitchWithVessa(*window->Form);
        Check(state, *window->Form, true);
      });
}

// The window is made and shown in English before the translator is installed: made with it,
// setupUi's own retranslateUi would already show Russian, and the timed one would change
// nothing (Qt's setters return at once when given the text a widget has).
void QtRetranslate(benchmark::State& state, const TBenchFormKind& kind) {
  QTranslator translator;
  if (!translator.load(kind.Qm)) state.SkipWithError("cannot load the .qm file");
  TimeEach(
      state,
      [&] {
        QCoreApplication::removeTranslator(&translator);
        std::unique_ptr<TBenchForm> form = ShownForm(kind);
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        Check(state, *form, false);
        return form;
      },
      [&](auto& form) {
        RetranslateOnce(*form);
        Check(state, *form, true);
      });
  QCoreApplication::removeTranslator(&translator);
}

void VessaAttach(benchmark::State& state, const TBenchFormKind& kind) {
  const TVessaModuleScope module;
  SetLanguage("russian");
  TimeEach(
      state, [&] { return ShownForm(kind); },
      [&](auto& form) {
        AttachVessa(*form);
        Check(state, *form, true);
      });
}

// VESSA_BENCH_ITERATIONS, when set, fixes every benchmark's number of iterations, so that a
// profiler's run knows how many steps it took.
std::optional<int> FixedIterations() {
  const int iterations = qEnvironmentVariableIntValue("VESSA_BENCH_ITERATIONS");
  if (iterations <= 0) return std::nullopt;
  return iterations;
}

void Register(const TBenchFormKind& kind, const std::filesystem::path& dir) {
  using TBench = void (*)(benchmark::State&, const TBenchFormKind&);
  const std::pair<const char*, TBench> repeated[] = {{"QtSwitch", QtSwitch},
                                                     {"VessaSwitch", VessaSwitch}};
  const std::pair<const char*, TBench> once[] = {{"QtFirstSwitch", QtFirstSwitch},
                                                 {"VessaFirstSwitch", VessaFirstSwitch},
                                                 {"QtRetranslate", QtRetranslate},
                                                 {"VessaAttach", VessaAttach}};
  // Each benchmark runs in the form's directory of language files.
  const auto add = [&kind, &dir](const char* name, TBench bench) {
    return benchmark::RegisterBenchmark((std::string(name) + "/" + kind.Name).c_str(),
                                        [&kind, dir, bench](benchmark::State& state) {
                                          std::filesystem::current_path(dir);
                                          bench(state, kind);
                                        })
        ->Unit(benchmark::kMillisecond);
  };
  const std::optional<int> fixed = FixedIterations();
  for (const auto& [name, bench] : repeated) {
    benchmark::internal::Benchmark* registered = add(name, bench)->MeasureProcessCPUTime();
    if (fixed) registered->Iterations(*fixed);
  }
  // A window made for each measurement: few of them for the largest forms.
  for (const auto& [name, bench] : once) {
    const int iterations = std::string_view(kind.Name) == "Widgets10000" ? 3 : 15;
    add(name, bench)->UseManualTime()->Iterations(fixed.value_or(iterations));
  }
}

}  // namespace
}  // namespace vessa

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The language files are written into a directory of their own, one folder a form.
  std::string root = (std::filesystem::temp_directory_path() / "vessa-qt-bench-XXXXXX");
  if (::mkdtemp(root.data()) == nullptr) return 1;
  for (const vessa::TBenchFormKind& kind : vessa::BenchForms()) {
    vessa::Register(kind, vessa::WriteLanguageFiles(kind, root));
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(root);
  return 0;
}
