#include "langfile/LangFileNameToPath.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

constexpr std::string_view kLangFileEnding = ".lng";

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

// The entry of `directory` (ending in a slash) that `fileName` names, as the header says.
std::string FindLangFileEntry(const std::string& directory, std::string_view fileName) {
  const std::string lower = AnsiLowerCase(fileName);
  std::unique_ptr<DIR, TDirCloser> dir(::opendir(directory.empty() ? "." : directory.c_str()));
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

}  // namespace

std::string LangFileNameToPath(std::string_view languageName) {
  std::string path(languageName);
  if (AnsiLowerCase(path).find(kLangFileEnding) == std::string::npos) path += kLangFileEnding;
  // Names stored by Windows builds separate directories with a backslash; here it means the
  // same as a slash. A colon is an ordinary character on Linux (no drive letters), so
  // "c:\lang\x" is the relative path "c:/lang/x.lng".
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t slash = path.rfind('/');
  const std::string directory =
      slash == std::string::npos ? CurrentDirectory() + "/" : path.substr(0, slash + 1);
  const std::string_view fileName =
      std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  return directory + FindLangFileEntry(directory, fileName);
}

}  // namespace vessa
