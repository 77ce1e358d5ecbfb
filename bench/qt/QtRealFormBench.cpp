// Switching Designer forms of the shapes real programs have (items and columns not
// translated among those that are, shortcuts, a wizard page, every kind of item view) between
// their base language and a translation: Vessa's Qt localiser (SetLanguage) against Qt's way
// (install or remove a translator, deliver the change events, call uic's retranslateUi). The
// translator answers from a hash table of the same translations, as a .qm file would. One
// iteration is one switch of both forms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "langfile/LangFileEdit.h"
#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "ui_AllTexts.h"
#include "ui_RealShapes.h"
#include "vessa/LangState.h"

namespace {

using namespace vessa;

const char* const kForms[] = {VESSA_BENCH_FORMS_DIR "/RealShapes.ui",
                              VESSA_BENCH_FORMS_DIR "/AllTexts.ui"};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Translated(const std::string& text) { return "Перевод: " + text; }

class THashTranslator : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    return FTable.value(QString::fromUtf8(source));
  }
  bool isEmpty() const override { return false; }
  QHash<QString, QString> FTable;
};

// english.lng as `lngtool capture` makes it from the forms, german.lng with every text
// translated, and the same translations for Qt's way.
void WriteLanguageFiles(THashTranslator& translator) {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  TvLangFileEdit english("english.lng", TvLangFile::NoLoad);
  TvLangFileEdit german("german.lng", TvLangFile::NoLoad);
  for (const char* path : kForms) {
    TUiForm form = ReadUiForm(ReadFile(path), path, *names);
    CaptureUiForm(english, form);
    for (TUiText& text : form.Texts) {
      translator.FTable.insert(QString::fromStdString(text.Value),
                               QString::fromStdString(Translated(text.Value)));
      text.Value = Translated(text.Value);
    }
    CaptureUiForm(german, form);
  }
  english.Save();
  german.Save();
}

THashTranslator* Translator = nullptr;

struct TForms {
  TForms() {
    real.setupUi(&realWindow);
    all.setupUi(&allWindow);
  }
  QMainWindow realWindow;
  Ui::RealShapes real;
  QMainWindow allWindow;
  Ui::AllTexts all;
};

void QtRetranslateUi(benchmark::State& state) {
  TForms forms;
  bool translated = false;
  for (auto _ : state) {
    translated = !translated;
    if (translated) {
      QCoreApplication::installTranslator(Translator);
    } else {
      QCoreApplication::removeTranslator(Translator);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    forms.real.retranslateUi(&forms.realWindow);
    forms.all.retranslateUi(&forms.allWindow);
  }
}
BENCHMARK(QtRetranslateUi)->Unit(benchmark::kMicrosecond);

void VessaQtLocaliser(benchmark::State& state) {
  TVessaModuleScope module;
  TForms forms;
  SetLanguage("english");
  new TvQtLocaliser(forms.realWindow);
  new TvQtLocaliser(forms.allWindow);
  bool translated = false;
  for (auto _ : state) {
    translated = !translated;
    SetLanguage(translated ? "german" : "english");
  }
}
BENCHMARK(VessaQtLocaliser)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::string directory = (std::filesystem::temp_directory_path() / "vessa-qt-real-XXXXXX");
  if (::mkdtemp(directory.data()) == nullptr) return 1;
  std::filesystem::current_path(directory);
  THashTranslator translator;
  Translator = &translator;
  WriteLanguageFiles(translator);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(directory);
  return 0;
}
