#pragma once

// Test support: how many inotify instances the process holds open, read from /proc, so that a
// test can see that a file watch was made, or that none was.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace vessa::test {

inline int OpenInotifyHandles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    char target[64] = {};
    const ssize_t length = ::readlink(entry.path().c_str(), target, sizeof target - 1);
    if (length > 0 &&
        std::string(target, static_cast<std::size_t>(length)) == "anon_inode:inotify") {
      ++count;
    }
  }
  return count;
}

}  // namespace vessa::test
