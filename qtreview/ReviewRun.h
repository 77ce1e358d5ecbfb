#pragma once

// The review run: every window of a program in every language a directory holds, each
// rendered off the screen with its problems outlined and checked (qtreview/LayoutCheck.h),
// then written as one HTML page per language and the whole report as JSON
// (qtreview/ReviewPages.h). A pseudo language made with `lngtool pseudo` is reviewed like any
// other and marked as such, so that its problems (which it exists to show) can be told from
// those of the real languages.
//
//   TQtBackend backend(TQtDisplay::Offscreen);   // or a QApplication on the offscreen platform
//   ... create the windows ...
//   const TReview review = RunReview("review", {&mainWindow, &aboutBox});
//   WriteReviewPages(review, "review");
//
// In the directory: <language>/<window>.png for each picture, <language>.html, review.json.

#include <QSize>
#include <QWidget>
#include <string>
#include <vector>

#include "qtreview/LayoutCheck.h"

namespace vessa {

class TvLangFile;

struct TWindowReview {
  TWindowCheck Check;
  std::string Picture;  // relative to the review's directory: russian/Form1.png
  QSize Size;           // the picture's size in pixels
};

struct TLanguageReview {
  std::string Language;
  bool Pseudo = false;  // made by `lngtool pseudo`: its texts are marked ⟦ ... ⟧
  std::vector<TWindowReview> Windows;
};

struct TReview {
  std::vector<TLanguageReview> Languages;  // in the order of their names

  // The number of problems in the languages that are not pseudo languages.
  std::size_t RealProblemCount() const;
};

// Reviews `windows` (framework form windows, TQtFormWindow, or Qt Widgets windows with a
// TvQtLocaliser) in every language whose .lng file `directory` holds, in the order of the
// languages' names, and writes the pictures into `directory`. The language files are read
// from `directory`, which is the working directory while the run lasts; the language that
// was current before is set again at the end. A window that is hidden is shown off the screen
// for the run and hidden again. Raises "Cannot create file %s" when a picture cannot be
// written, and passes on the errors of loading a language file.
TReview RunReview(const std::string& directory, const std::vector<QWidget*>& windows);

// Whether the texts of `file` are those of a pseudo language: most of them carry its marks.
bool IsPseudoLanguage(const TvLangFile& file);

}  // namespace vessa
