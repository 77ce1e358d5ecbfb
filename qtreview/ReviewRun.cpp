/*
 * Produces the review. Inside a TWorkingDirectory guard for the directory, the given windows that
 * were hidden are shown off the screen. The program then switches to each language file found
 * there, in name order, and the event loop redoes the layouts. Each window is then checked,
 * grabbed into a picture outlined at its problems and saved as <language>/<window>.png. The guards
 * end in reverse order with the block, and only after that is the earlier language restored.
 */
#include "qtreview/ReviewRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "langfile/LangFile.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/WorkingDirectory.h"
#include "vessa/LangState.h"

namespace vessa {

namespace {

// The mark a pseudo language opens each text with.
constexpr std::string_view kPseudoMark = "\u27e6";

// Shows hidden windows off the screen for the guard's lifetime.
class TShownWindows {
 public:
  // Only windows hidden now are shown and remembered, so the destructor hides just those and
  // leaves windows the program showed itself as they were.
  explicit TShownWindows(const std::vector<QWidget*>& windows) {
    for (QWidget* window : windows) {
      if (!window->isHidden()) continue;
      window->setAttribute(Qt::WA_DontShowOnScreen, true);
      window->show();
      FShown.push_back(window);
    }
  }
  ~TShownWindows() {
    for (QWidget* window : FShown) {
      window->hide();
      window->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
  }
  TShownWindows(const TShownWindows&) = delete;
  TShownWindows& operator=(const TShownWindows&) = delete;

 private:
  std::vector<QWidget*> FShown;
};

// Clipped texts in red, leftovers in orange, each outlined just outside its rectangle.
void Outline(QImage& picture, const std::vector<TLayoutProblem>& problems) {
  QPainter painter(&picture);
  for (const TLayoutProblem& problem : problems) {
    if (problem.Rect.isNull()) continue;
    const bool clipped = problem.Kind == TLayoutProblemKind::Clipped;
    painter.setPen(QPen(clipped ? QColor(220, 0, 0) : QColor(255, 140, 0), 2,
                        clipped ? Qt::SolidLine : Qt::DashLine));
    painter.drawRect(problem.Rect.adjusted(-1, -1, 1, 1));
  }
}

// The folder and picture path are relative to the working directory RunReview sets; a failed
// mkpath or save raises EFCreateError with the picture path.
TWindowReview ReviewWindow(QWidget& window, const std::string& language,
                           const std::vector<TvLangFile*>& languages) {
  TWindowReview review;
  review.Check = CheckWindow(window, languages);
  QImage picture = window.grab().toImage();
  Outline(picture, review.Check.Problems);
  review.Picture = language + "/" + review.Check.Window + ".png";
  review.Size = picture.size();
  if (!QDir().mkpath(QString::fromStdString(language)) ||
      !picture.save(QString::fromStdString(review.Picture), "PNG")) {
    throw EFCreateError(review.Picture);
  }
  return review;
}

}  // namespace

std::size_t TReview::RealProblemCount() const {
  std::size_t count = 0;
  for (const TLanguageReview& language : Languages) {
    if (language.Pseudo) continue;
    for (const TWindowReview& window : language.Windows) count += window.Check.Problems.size();
  }
  return count;
}

// Takes more than half of the non-empty texts being marked: 6 marked of 10 gives 12 > 10, true; 5
// of 10 gives 10 > 10, false. A file with no non-empty text is never pseudo.
bool IsPseudoLanguage(const TvLangFile& file) {
  int texts = 0;
  int marked = 0;
  for (int i = 0; i < file.IdentCount(); ++i) {
    const std::string text = file.Idents(i).Str;
    if (text.empty()) continue;
    ++texts;
    if (text.find(kPseudoMark) != std::string::npos) ++marked;
  }
  return marked * 2 > texts;
}

TReview RunReview(const std::string& directory, const std::vector<QWidget*>& windows) {
  const std::string previous = CurLangName;
  const bool wasSet = LangInitialized;
  TReview review;
  {
    const TWorkingDirectory here(directory);
    const TShownWindows shown(windows);
    const auto files = LanguageFilesIn(".");
    const std::vector<TvLangFile*> languages = LanguagePointers(files);
    for (const auto& file : files) {
      const std::string language(
          LanguageOfName(std::filesystem::path(file->FileName()).filename().string()));
      SetLanguage(language);
      // Layouts that the new texts invalidated are redone in the event loop.
      QCoreApplication::processEvents();
      TLanguageReview& reviewed = review.Languages.emplace_back();
      reviewed.Language = language;
      reviewed.Pseudo = IsPseudoLanguage(*file);
      for (QWidget* window : windows) {
        reviewed.Windows.push_back(ReviewWindow(*window, language, languages));
      }
    }
  }
  // Restores the earlier language only when one was set before the review began.
  if (wasSet) SetLanguage(previous);
  return review;
}

}  // namespace vessa
