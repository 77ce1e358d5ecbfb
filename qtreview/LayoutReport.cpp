#include "qtreview/LayoutReport.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "langfile/LangFile.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/runtime/Exceptions.h"
#include "qtwidgets/QtLocaliser.h"
#include "vessa/LangState.h"
#include "vessa/Localiser.h"

namespace vessa {

namespace {

QJsonArray SizeJson(const QSize& size) { return QJsonArray{size.width(), size.height()}; }

bool IsLocalisedWindow(const QWidget& widget) {
  return qobject_cast<const TQtFormWindow*>(&widget) != nullptr ||
         widget.findChild<TvQtLocaliser*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// Registered with the language state beside the windows' localisers: each switch calls it,
// in whatever order it registered, and it checks the windows once control is back in the
// event loop, when every window is translated and laid out.
class TvLayoutReporter : public QObject, public TvLocaliser {
 public:
  explicit TvLayoutReporter(std::string path) : FPath(std::move(path)) { RegisterInstance(this); }
  ~TvLayoutReporter() override { UnregisterInstance(this); }

  void Translate() override {
    if (FPending) return;
    FPending = true;
    QTimer::singleShot(0, this, [this] {
      FPending = false;
      try {
        WriteLayoutReport(FPath);
      } catch (const std::exception& error) {
        // Nothing may leave Qt's event loop; the program goes on without its report.
        std::cerr << kLayoutReportVariable << ": " << error.what() << '\n';
      }
    });
  }
  void FreeLocaliser() override { delete this; }

 private:
  std::string FPath;
  bool FPending = false;
};

bool HasReporter() {
  if (!Instances) return false;
  for (TvLocaliser* localiser : *Instances) {
    if (dynamic_cast<TvLayoutReporter*>(localiser) != nullptr) return true;
  }
  return false;
}

}  // namespace

QJsonArray RectJson(const QRect& rect) {
  return QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()};
}

QJsonObject LayoutProblemJson(const TLayoutProblem& problem) {
  QJsonObject json{{"kind", QString::fromUtf8(LayoutProblemKindName(problem.Kind))},
                   {"window", QString::fromStdString(problem.Window)},
                   {"path", QString::fromStdString(problem.Path)},
                   {"language", QString::fromStdString(problem.Language)},
                   {"text", QString::fromStdString(problem.Text)}};
  if (!problem.Rect.isNull()) json["rect"] = RectJson(problem.Rect);
  if (problem.Kind == TLayoutProblemKind::Clipped) {
    json["needed"] = SizeJson(problem.Needed);
    json["available"] = SizeJson(problem.Available);
  }
  return json;
}

void WriteLayoutReport(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) throw EFCreateError(path);
  // The current language's neighbours tell the texts a program never translates.
  const auto files =
      LanguageFilesIn(std::filesystem::absolute(SharedFile().FileName()).parent_path());
  const std::vector<TvLangFile*> languages = LanguagePointers(files);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !IsLocalisedWindow(*window)) continue;
    for (const TLayoutProblem& problem : LayoutProblems(*window, languages)) {
      file.write(QJsonDocument(LayoutProblemJson(problem)).toJson(QJsonDocument::Compact));
      file.write("\n");
    }
  }
}

void StartLayoutReport() {
  const char* path = std::getenv(kLayoutReportVariable);
  if (path == nullptr || *path == '\0') return;
  if (HasReporter()) return;
  new TvLayoutReporter(path);  // freed by the localiser module's shut-down (FreeLocaliser)
}

}  // namespace vessa
