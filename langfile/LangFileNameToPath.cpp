#include "langfile/LangFileNameToPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) throw EInOutError(errno);
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using TDirHandle = std::unique_ptr<DIR, TDirCloser>;

// The entry of `directory` (ending in a slash) that `fileName` names, as the header says.
std::string FindLangFileEntry(const std::string& directory, std::string_view fileName) {
  const std::string lower = AnsiLowerCase(fileName);
  TDirHandle dir(::opendir(directory.empty() ? "." : directory.c_str()));
  // A directory that cannot be listed has no entry to match; opening the file there then
  // fails as it would have.
  if (dir == nullptr) return lower;
  std::string chosen;
  bool found = false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == fileName) return std::string(fileName);
    if (!AnsiSameText(candidate, fileName)) continue;
    // Among entries that differ only in letter case, the lower-case one (the name a new file
    // gets) wins, then the first in byte order, so the choice does not follow the file
    // system's listing order.
    const bool better =
        !found || (candidate == lower) || (chosen != lower && candidate < std::string_view(chosen));
    if (better) chosen = candidate;
    found = true;
  }
  return found ? chosen : lower;
}

// A language name's file: its directory (ending in a slash) and the file's name as written.
struct TNamedFile {
  std::string Directory;
  std::string FileName;
};

TNamedFile NamedFile(std::string_view languageName) {
  std::string path(languageName);
  if (LangFileEndingAt(path, TEndingCase::Ignored) == std::string::npos) path += kLangFileEnding;
  // Names stored by Windows builds separate directories with a backslash; here it means the
  // same as a slash. A colon is an ordinary character on Linux (no drive letters), so
  // "c:\lang\x" is the relative path "c:/lang/x.lng".
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {CurrentDirectory() + "/", std::move(path)};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace

std::size_t LangFileEndingAt(std::string_view name, TEndingCase letterCase) {
  if (letterCase == TEndingCase::AsWritten) return name.find(kLangFileEnding);
  for (std::size_t at = 0; at + kLangFileEnding.size() <= name.size(); ++at) {
    if (SameText(name.substr(at, kLangFileEnding.size()), kLangFileEnding)) return at;
  }
  return std::string_view::npos;
}

std::string_view LanguageOfName(std::string_view name) {
  return name.substr(0, LangFileEndingAt(name));
}

std::string_view LanguageStem(std::string_view name) {
  name.remove_prefix(std::min(name.find_last_of("/\\") + 1, name.size()));
  return name.substr(0, LangFileEndingAt(name, TEndingCase::Ignored));
}

std::string LangFileNameToPath(std::string_view languageName) {
  const TNamedFile named = NamedFile(languageName);
  return named.Directory + FindLangFileEntry(named.Directory, named.FileName);
}

std::string LangFileToRead(std::string_view languageName) {
  const TNamedFile named = NamedFile(languageName);
  std::string exact = named.Directory + named.FileName;
  struct stat status {};
  if (::lstat(exact.c_str(), &status) == 0) return exact;
  return named.Directory + FindLangFileEntry(named.Directory, named.FileName);
}

std::vector<std::string> ListLanguageFiles(const std::string& directory) {
  TDirHandle dir(::opendir(directory.c_str()));
  if (dir == nullptr) throw EInOutError(errno);
  std::vector<std::string> languages;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    // The ending closes the name and occurs nowhere before: a name with more dots
    // ("en.us.lng") keeps them.
    const std::size_t ending = LangFileEndingAt(name);
    if (ending != std::string_view::npos && ending + kLangFileEnding.size() == name.size()) {
      languages.emplace_back(name.substr(0, ending));
    }
  }
  if (errno != 0) throw EInOutError(errno);
  return languages;
}

}  // namespace vessa
