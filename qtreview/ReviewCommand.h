#pragma once

// The `--review DIR` option of a program, in one call: runs the review (RunReview), writes
// its pages and report into DIR (WriteReviewPages), prints each problem of the real
// languages to the standard output and gives the exit code: 0 when the real languages have
// no problem, 1 when they have. A pseudo language's problems are in the pages and the report
// only: a pseudo language is there to show them.

#include <QWidget>
#include <string>
#include <vector>

namespace vessa {

int RunReviewCommand(const std::string& directory, const std::vector<QWidget*>& windows);

}  // namespace vessa
