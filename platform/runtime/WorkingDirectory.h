#pragma once

// Makes a directory the working directory for the guard's lifetime: a review run renders
// windows where their language files are, and tests run in a directory of their own.

#include <filesystem>
#include <system_error>

namespace vessa {

class TWorkingDirectory {
 public:
  explicit TWorkingDirectory(const std::filesystem::path& directory)
      : FPrevious(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  // Never throws: a directory that has gone away leaves the working directory where it is.
  ~TWorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(FPrevious, ignored);
  }
  TWorkingDirectory(const TWorkingDirectory&) = delete;
  TWorkingDirectory& operator=(const TWorkingDirectory&) = delete;

 private:
  std::filesystem::path FPrevious;
};

}  // namespace vessa
