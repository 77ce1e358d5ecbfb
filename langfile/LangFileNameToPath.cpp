#include "langfile/LangFileNameToPath.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

}  // namespace

std::string LangFileNameToPath(std::string_view languageName) {
  std::string path = AnsiLowerCase(languageName);
  if (path.find(".lng") == std::string::npos) path += ".lng";
  // Names stored by Windows builds separate directories with a backslash; here it means the
  // same as a slash. A colon is an ordinary character on Linux (no drive letters), so
  // "c:\lang\x" is the relative path "c:/lang/x.lng".
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.find('/') == std::string::npos) return CurrentDirectory() + "/" + path;
  return path;
}

}  // namespace vessa
