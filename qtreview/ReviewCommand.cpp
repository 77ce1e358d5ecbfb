/*
 * Drives the `--review` option: RunReview checks each window in each language file of the
 * directory, and WriteReviewPages writes the pages there before anything is printed. Then the
 * problems of the real languages go to the standard output, with a count line for each language,
 * pseudo ones included. RealProblemCount alone decides the exit code.
 */
#include "qtreview/ReviewCommand.h"

#include <iostream>

#include "qtreview/ReviewPages.h"
#include "qtreview/ReviewRun.h"

namespace vessa {

namespace {

// Prints one line, such as: russian: Form1|Label1.Caption: clipped "..." needs 164x17 px, has
// 120x17.
void PrintProblem(const TLayoutProblem& problem) {
  std::cout << problem.Language << ": " << problem.Window << "|" << problem.Path << ": "
            << LayoutProblemKindName(problem.Kind) << " \"" << problem.Text << "\"";
  if (problem.Kind == TLayoutProblemKind::Clipped) {
    std::cout << " needs " << problem.Needed.width() << "x" << problem.Needed.height()
              << " px, has " << problem.Available.width() << "x" << problem.Available.height();
  }
  std::cout << '\n';
}

}  // namespace

int RunReviewCommand(const std::string& directory, const std::vector<QWidget*>& windows) {
  const TReview review = RunReview(directory, windows);
  WriteReviewPages(review, directory);
  for (const TLanguageReview& language : review.Languages) {
    std::size_t count = 0;
    for (const TWindowReview& window : language.Windows) {
      count += window.Check.Problems.size();
      if (language.Pseudo) continue;
      for (const TLayoutProblem& problem : window.Check.Problems) PrintProblem(problem);
    }
    std::cout << directory << "/" << language.Language << ".html: " << count << " problem(s)"
              << (language.Pseudo ? " (pseudo language)" : "") << '\n';
  }
  return review.RealProblemCount() == 0 ? 0 : 1;
}

}  // namespace vessa
