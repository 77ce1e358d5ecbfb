#include "platform/runtime/UnfinishedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <memory>
#include <string_view>
#include <utility>

namespace vessa {

namespace {

// Plain atomic pointers: a handler may read them while the program changes them.
std::array<std::atomic<const char*>, 64> Unfinished{};
static_assert(std::atomic<const char*>::is_always_lock_free);

void RemoveAndDie(int signal) {
  RemoveUnfinishedFiles();
  // End by the same signal, so the parent sees how the process ended.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

struct TCloseDirectory {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// Between the target's name and the writer's process id.
constexpr std::string_view kMark = ".vessa-";
// mkostemp's characters at the end of the pattern.
constexpr std::size_t kUniqueLength = 6;

// The directory that holds `path` and the name in it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The process id in `name` when it is an unfinished file of the target named `base`, else 0.
pid_t WriterOf(std::string_view name, std::string_view base) {
  if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kMark)) return 0;
  const std::string_view rest = name.substr(base.size() + kMark.size());
  const auto dash = rest.find('-');
  if (dash == std::string_view::npos || rest.size() - dash - 1 != kUniqueLength) return 0;
  for (const char c : rest.substr(dash + 1)) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return 0;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (error != std::errc() || end != rest.data() + dash || pid <= 0) return 0;
  return pid;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the entry `name` of `directory` when it is a regular file that no lock holds. The
// lock is kept until the name is gone, so that no writer can take the file in between; a
// writer in another process id namespace, whose id means nothing here, holds it so.
void RemoveUnlocked(int directory, const char* name) {
  const int handle =
      ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::flock(handle, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
    ::unlinkat(directory, name, 0);
  }
  ::close(handle);
}

void CleanUpOn(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction cleanup {};
  cleanup.sa_handler = RemoveAndDie;
  sigemptyset(&cleanup.sa_mask);
  ::sigaction(signal, &cleanup, nullptr);
}

}  // namespace

std::string UnfinishedFilePattern(const std::string& target) {
  return target + std::string(kMark) + std::to_string(::getpid()) + "-" +
         std::string(kUniqueLength, 'X');
}

void ClaimUnfinishedFile(int handle) noexcept {
  // A file just made with a name nobody else knows yet: the lock is free.
  ::flock(handle, LOCK_EX | LOCK_NB);
}

void RemoveStaleUnfinishedFiles(const std::string& target) noexcept {
  try {
    const auto [directoryName, base] = SplitPath(target);
    const std::unique_ptr<DIR, TCloseDirectory> directory(::opendir(directoryName.c_str()));
    if (directory == nullptr) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(directory.get())) {
      const pid_t writer = WriterOf(entry->d_name, base);
      // This process's own files may belong to a save under way in it.
      if (writer == 0 || writer == self || !ProcessIsGone(writer)) continue;
      RemoveUnlocked(::dirfd(directory.get()), entry->d_name);
    }
  } catch (...) {
    // Out of memory for a name: the files stay for a later save.
  }
}

void RememberUnfinishedFile(const char* name) noexcept {
  for (auto& slot : Unfinished) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, name)) return;
  }
}

void ForgetUnfinishedFile(const char* name) noexcept {
  for (auto& slot : Unfinished) {
    const char* expected = name;
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

void RemoveUnfinishedFiles() noexcept {
  for (auto& slot : Unfinished) {
    if (const char* name = slot.load()) ::unlink(name);
  }
}

void RemoveUnfinishedFilesOnSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) CleanUpOn(signal);
}

}  // namespace vessa
