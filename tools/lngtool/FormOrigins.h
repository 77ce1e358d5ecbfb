#pragma once

// Which file each form of a run was read from. The texts of a form are keyed by its name
// alone (a Designer form's top-level objectName), so two files that hold forms of one name
// would file their texts under the same keys, the second overwriting or mixing with the
// first. A run takes the first file that names a form and refuses the others.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vessa::lngtool {

class TFormOrigins {
 public:
  // Records that `path` holds the form `form`. Gives none when the form is new or comes from
  // the same file again, and the file that holds it already otherwise (nothing is recorded).
  std::optional<std::string> Claim(std::string_view form, const std::string& path);
  // "<path>: the form "<form>" is the form of <first> already; forms of one name share their
  // texts' keys"
  static std::string CollisionMessage(std::string_view form, const std::string& path,
                                      const std::string& first);

 private:
  std::map<std::string, std::string, std::less<>> FPaths;  // by form name
};

}  // namespace vessa::lngtool
