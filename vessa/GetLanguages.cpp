#include "vessa/GetLanguages.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Text.h"
#include "vessa/LangState.h"

namespace vessa {

namespace {

constexpr std::string_view kLangFileEnding = ".lng";

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using TDirHandle = std::unique_ptr<DIR, TDirCloser>;

// The directory to list. A relative path is opened as it is, which resolves it against the
// working directory without changing it. A backslash separates directories, as it does in
// language names (values stored by Windows builds use it).
std::string LangDirectory() {
  if (LangDirPath.empty()) return ".";
  std::string directory = LangDirPath;
  std::replace(directory.begin(), directory.end(), '\\', '/');
  return directory;
}

// The language name of a directory entry, or false when the entry is no language file. Only
// the ".lng" ending is cut, so a name with more dots ("en.us.lng") keeps them.
bool LanguageOfEntry(std::string_view entry, std::string& language) {
  if (!entry.ends_with(kLangFileEnding)) return false;
  language = entry.substr(0, entry.size() - kLangFileEnding.size());
  return true;
}

std::vector<std::string> ListLanguages(const std::string& directory) {
  TDirHandle dir(::opendir(directory.c_str()));
  if (dir == nullptr) throw EInOutError(errno);
  std::vector<std::string> languages;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) break;
    std::string language;
    if (LanguageOfEntry(entry->d_name, language)) languages.push_back(std::move(language));
  }
  if (errno != 0) throw EInOutError(errno);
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
