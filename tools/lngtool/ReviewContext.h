#pragma once

// Where each text appears in the pictures of a review run (`--review DIR`, the review.json
// that qtreview/ReviewPages.h writes), for the comments `export-po --context DIR` gives
// translators: the picture's path and the text's rectangle in it.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vessa::lngtool {

struct TTextPlace {
  std::string Picture;   // the picture's path: the review's directory joined with its name
  bool HasRect = false;  // false for a text not drawn in the window (a tool tip)
  int X = 0, Y = 0, Width = 0, Height = 0;
};

class TReviewContext {
 public:
  // Reads DIR/review.json and keeps the places of one language's pictures: the first of
  // `languages` that the review holds, else its first language that is not a pseudo
  // language. Raises ELngTool (ExitError) when the file cannot be read or is not a review.
  static TReviewContext Read(const std::string& directory,
                             const std::vector<std::string>& languages);

  // Where the text filed under `key` (window|path) appears, or null.
  const TTextPlace* Find(const std::string& key) const;
  // The language whose pictures were taken.
  const std::string& Language() const { return FLanguage; }

 private:
  std::string FLanguage;
  std::map<std::string, TTextPlace> FPlaces;
};

// The extracted comment line of a place: "picture: DIR/russian/Form1.png, rectangle x=8 y=40
// width=120 height=17", the rectangle left out when there is none.
std::string PlaceComment(const TTextPlace& place);

}  // namespace vessa::lngtool
