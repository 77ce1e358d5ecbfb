#pragma once

// Test support: a fresh directory under the system's temporary directory, removed with
// everything in it when the guard goes.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vessa::test {

class TTemporaryDirectory {
 public:
  // `prefix` begins the directory's name, so a directory left by a crash shows its test.
  explicit TTemporaryDirectory(std::string_view prefix = "vessa-test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    FPath = pattern;
  }
  // Never throws: what cannot be removed stays behind.
  ~TTemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTemporaryDirectory(const TTemporaryDirectory&) = delete;
  TTemporaryDirectory& operator=(const TTemporaryDirectory&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The path of `name` inside the directory.
  std::string File(std::string_view name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace vessa::test
