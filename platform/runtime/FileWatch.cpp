#include "platform/runtime/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vessa {

namespace {

// What a file with new content does to its folder: a file renamed onto a name, or a file
// written in place and closed. Creating, writing and deleting are left out, so a file is
// never reported while it is half written.
constexpr std::uint32_t kNewContent = IN_MOVED_TO | IN_CLOSE_WRITE;

// The file that `path` names, made absolute, symbolic links followed as far as they lead to
// something that exists.
std::filesystem::path WatchedFile(const std::string& path) {
  const std::filesystem::path absolute = std::filesystem::absolute(path);
  std::error_code unresolved;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, unresolved);
  return unresolved ? absolute : resolved;
}

}  // namespace

TFileWatch::TNotifyHandle::TNotifyHandle(const std::string& folder)
    : FHandle(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (FHandle < 0) throw EFileWatchError(folder, errno);
  if (::inotify_add_watch(FHandle, folder.c_str(), kNewContent | IN_ONLYDIR) < 0) {
    const int error = errno;
    ::close(FHandle);
    throw EFileWatchError(folder, error);
  }
}

TFileWatch::TNotifyHandle::~TNotifyHandle() { ::close(FHandle); }

TFileWatch::TFileWatch(std::string path, std::function<void()> onChanged)
    : FPath(std::move(path)),
      FWatched(WatchedFile(FPath)),
      FFileName(FWatched.filename().string()),
      FOnChanged(std::move(onChanged)),
      FNotify(FWatched.parent_path().string()),
      FRegistration(FNotify.Get(), [this] { HandleReady(); }) {}

TFileWatch::~TFileWatch() = default;

void TFileWatch::HandleReady() {
  if (DrainEvents()) FOnChanged();
}

bool TFileWatch::DrainEvents() {
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t length = ::read(FNotify.Get(), buffer, sizeof buffer);
    if (length <= 0) break;  // nothing more waiting (EAGAIN), or the handle failed
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      // An overflowed queue lost events: the file may be among them.
      if ((event.mask & IN_Q_OVERFLOW) != 0) changed = true;
      if ((event.mask & kNewContent) != 0 && event.len > 0 && FFileName == name) changed = true;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return changed;
}

EFileWatchError::EFileWatchError(const std::string& folder, int errorCode)
    : Exception("Cannot watch folder " + folder + ": " + SystemErrorText(errorCode)) {}

}  // namespace vessa
