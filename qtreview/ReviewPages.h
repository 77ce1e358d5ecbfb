#pragma once

// What a review run (qtreview/ReviewRun.h) leaves for people and tools:
//   review.json      every language, window, picture, keyed text with its rectangle, and
//                    problem (LayoutProblemJson, qtreview/LayoutReport.h);
//   <language>.html  the language's pictures, each text of a picture linked to its row in
//                    the window's table of texts, which names the text's entry key (the
//                    msgctxt of `lngtool export-po`), and the table of problems.
// `lngtool export-po --context DIR` reads review.json.

#include <QJsonObject>
#include <string>

#include "qtreview/ReviewRun.h"

namespace vessa {

// The name of the report in the review's directory.
inline constexpr const char* kReviewJsonName = "review.json";

// The JSON form of a review:
//   {"languages": [{"language": "russian", "pseudo": false, "page": "russian.html",
//     "windows": [{"window": "Form1", "picture": "russian/Form1.png", "size": [w, h],
//                  "texts": [{"path": "Label1.Caption", "key": "Form1|Label1.Caption",
//                             "text": "...", "rect": [x, y, w, h]}],
//                  "problems": [...]}]}]}
// A text shown nowhere in the picture has no "rect".
QJsonObject ReviewJson(const TReview& review);

// Writes review.json and one HTML page per language into `directory`. Raises "Cannot create
// file %s" when a file cannot be written.
void WriteReviewPages(const TReview& review, const std::string& directory);

}  // namespace vessa
