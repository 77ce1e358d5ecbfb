/*
 * Reads the review.json of a review run and maps each text key to where that text sits in one
 * language's pictures. ReadReview checks only the outer shape of the file. ChosenLanguage picks
 * one entry of its "languages" array, and Read walks that entry's windows and texts. A missing or
 * ill-typed field inside the entry raises the same ELngTool as a bad outer shape. PlaceComment
 * turns one place into a translator's comment line.
 */
#include "tools/lngtool/ReviewContext.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

using TJson = nlohmann::json;

TJson ReadReview(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  // With exceptions turned off, invalid JSON gives a discarded value instead of throwing, which
  // the check below turns into ELngTool.
  TJson review = TJson::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (review.is_discarded() || !review.is_object() || !review.contains("languages") ||
      !review["languages"].is_array()) {
    throw ELngTool(path + ": not the report of a review run", ExitError);
  }
  return review;
}

// Each wanted language is tried in the order of `languages`, so with {"de", "ru"} and a review
// holding ru before de, de wins. Without a match, the first non-pseudo entry is taken. The result
// is null when every entry is pseudo or the array is empty.
const TJson* ChosenLanguage(const TJson& review, const std::vector<std::string>& languages) {
  for (const std::string& wanted : languages) {
    for (const TJson& language : review["languages"]) {
      if (language.value("language", "") == wanted) return &language;
    }
  }
  for (const TJson& language : review["languages"]) {
    if (!language.value("pseudo", false)) return &language;
  }
  return nullptr;
}

}  // namespace

TReviewContext TReviewContext::Read(const std::string& directory,
                                    const std::vector<std::string>& languages) {
  const std::string path = (std::filesystem::path(directory) / "review.json").string();
  const TJson review = ReadReview(path);
  TReviewContext context;
  const TJson* language = ChosenLanguage(review, languages);
  // With no language chosen, the context keeps an empty language and no places, so Find gives null
  // for every key.
  if (language == nullptr) return context;
  context.FLanguage = language->value("language", "");
  try {
    for (const TJson& window : language->at("windows")) {
      const std::string picture =
          (std::filesystem::path(directory) / window.at("picture").get<std::string>()).string();
      for (const TJson& text : window.at("texts")) {
        TTextPlace place{picture};
        // A rect with other than four entries is ignored and HasRect stays false, while a
        // non-integer entry makes get<int> throw.
        if (const auto rect = text.find("rect"); rect != text.end() && rect->size() == 4) {
          place.HasRect = true;
          place.X = (*rect)[0].get<int>();
          place.Y = (*rect)[1].get<int>();
          place.Width = (*rect)[2].get<int>();
          place.Height = (*rect)[3].get<int>();
        }
        // emplace keeps the first place filed under a key, so a later text with the same key is
        // dropped.
        context.FPlaces.emplace(text.at("key").get<std::string>(), place);
      }
    }
  } catch (const TJson::exception&) {
    throw ELngTool(path + ": not the report of a review run", ExitError);
  }
  return context;
}

const TTextPlace* TReviewContext::Find(const std::string& key) const {
  const auto found = FPlaces.find(key);
  return found == FPlaces.end() ? nullptr : &found->second;
}

std::string PlaceComment(const TTextPlace& place) {
  std::string comment = "picture: " + place.Picture;
  if (place.HasRect) {
    comment += ", rectangle x=" + std::to_string(place.X) + " y=" + std::to_string(place.Y) +
               " width=" + std::to_string(place.Width) + " height=" + std::to_string(place.Height);
  }
  return comment;
}

}  // namespace vessa::lngtool
