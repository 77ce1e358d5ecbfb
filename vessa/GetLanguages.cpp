#include "vessa/GetLanguages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "langfile/LangFileNameToPath.h"
#include "platform/runtime/Text.h"
#include "vessa/LangState.h"

namespace vessa {

namespace {

// The directory to list. A relative path is opened as it is, which resolves it against the
// working directory without changing it. A backslash separates directories, as it does in
// language names (values stored by Windows builds use it).
std::string LangDirectory() {
  if (LangDirPath.empty()) return ".";
  std::string directory = LangDirPath;
  std::replace(directory.begin(), directory.end(), '\\', '/');
  return directory;
}

std::vector<std::string> ListLanguages(const std::string& directory) {
  std::vector<std::string> languages = ListLanguageFiles(directory);
  // readdir gives the file system's own order, a hash order on ext4 that differs from machine
  // to machine. Callers pick "the i-th language listed" (the demonstration's Set language
  // button), so the names are put in name order, which every machine shares.
  std::sort(languages.begin(), languages.end(), [](const std::string& a, const std::string& b) {
    const int order = AnsiCompareText(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  return languages;
}

}  // namespace

void GetLanguages(TStrings& List) {
  // The names are gathered first, so a directory that cannot be read leaves List as it was.
  const std::vector<std::string> languages = ListLanguages(LangDirectory());
  List.Clear();
  for (const std::string& language : languages) List.Add(language);
}

}  // namespace vessa
