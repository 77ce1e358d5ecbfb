/*
 * Records the path of the first file that supplied each form name. A later Claim of that name
 * compares paths by file identity, so the same file reached by another spelling is no collision,
 * and it hands back the earlier path for CollisionMessage to word.
 */
#include "tools/lngtool/FormOrigins.h"

#include <filesystem>
#include <system_error>

namespace vessa::lngtool {

namespace {

// The same file named twice (a relative and an absolute path) is one file.
bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(a, b, error);
  // When the filesystem cannot compare the two, for example because a path cannot be examined,
  // only identical spellings count as one file.
  return error ? a == b : same;
}

}  // namespace

std::optional<std::string> TFormOrigins::Claim(std::string_view form, const std::string& path) {
  const auto found = FPaths.find(form);
  if (found == FPaths.end()) {
    FPaths.emplace(std::string(form), path);
    return std::nullopt;
  }
  if (IsSameFile(found->second, path)) return std::nullopt;
  return found->second;
}

std::string TFormOrigins::CollisionMessage(std::string_view form, const std::string& path,
                                           const std::string& first) {
  return path + ": the form \"" + std::string(form) + "\" is the form of " + first +
         " already; forms of one name share their texts' keys";
}

}  // namespace vessa::lngtool
