// Switching a window of 1,000 widgets (2,001 texts) between English and Russian: Vessa's Qt
// localiser (SetLanguage: load the language file, walk the window) against the Qt way (load
// the .qm into a QTranslator and install it, or remove it for English, deliver the change
// events and call uic's retranslateUi). Both sides switch the same texts of the same
// uic-compiled form. One iteration is one switch.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "langfile/LangFileEdit.h"
#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "ui_BenchForm.h"
#include "vessa/LangState.h"

namespace {

using namespace vessa;

constexpr std::string_view kTranslated = "Перевод: ";

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// english.lng as `lngtool capture` makes it from the form, and russian.lng with every text
// translated by the rule the .ts file follows.
void WriteLanguageFiles() {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  TUiForm form = ReadUiForm(ReadFile(VESSA_BENCH_UI), VESSA_BENCH_UI, *names);
  TvLangFileEdit english("english.lng", TvLangFile::NoLoad);
  CaptureUiForm(english, form);
  english.Save();
  for (TUiText& text : form.Texts) text.Value = std::string(kTranslated) + text.Value;
  TvLangFileEdit russian("russian.lng", TvLangFile::NoLoad);
  CaptureUiForm(russian, form);
  russian.Save();
}

void QtRetranslateUi(benchmark::State& state) {
  QWidget window;
  Ui::BenchForm ui;
  ui.setupUi(&window);
  QTranslator translator;
  bool russian = false;
  for (auto _ : state) {
    russian = !russian;
    if (russian) {
      if (!translator.load(VESSA_BENCH_QM)) state.SkipWithError("cannot load the .qm file");
      QCoreApplication::installTranslator(&translator);
    } else {
      QCoreApplication::removeTranslator(&translator);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    ui.retranslateUi(&window);
  }
  if (ui.widget999->toolTip().isEmpty()) state.SkipWithError("nothing translated");
}
BENCHMARK(QtRetranslateUi)->Unit(benchmark::kMillisecond);

void VessaQtLocaliser(benchmark::State& state) {
  TVessaModuleScope module;
  QWidget window;
  Ui::BenchForm ui;
  ui.setupUi(&window);
  new TvQtLocaliser(window);
  bool russian = false;
  for (auto _ : state) {
    russian = !russian;
    SetLanguage(russian ? "russian" : "english");
  }
  if (!ui.widget999->toolTip().startsWith(QString::fromUtf8(kTranslated.data())) && russian) {
    state.SkipWithError("nothing translated");
  }
}
BENCHMARK(VessaQtLocaliser)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The language files are written into a directory of their own, the working directory.
  std::string directory = (std::filesystem::temp_directory_path() / "vessa-qt-bench-XXXXXX");
  if (::mkdtemp(directory.data()) == nullptr) return 1;
  std::filesystem::current_path(directory);
  WriteLanguageFiles();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(directory);
  return 0;
}
