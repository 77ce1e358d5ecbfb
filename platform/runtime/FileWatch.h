#pragma once

// TFileWatch: tells the main thread when a file has new content, without a thread or a
// timer: the watch waits on one handle that the event loop serves (WatchedHandle.h).
//
// New content is a file renamed onto the watched name (how every save of the library and of
// lngtool replaces a file: a temporary file beside it, then a rename) or the file closed
// after it was written in place. A file still being written is never reported, nor are
// other names in its folder (a save's temporary file), nor a file deleted: a reader that
// is told reads a whole file. The file need not exist; the watch is on its folder, so a file
// that comes back later is reported. Linux inotify.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/WatchedHandle.h"

namespace vessa {

class TFileWatch {
 public:
  // Watches `path`. A path through a symbolic link watches the link's target, which is what
  // a save replaces. `onChanged` runs on the main thread, once for each batch of changes the
  // event loop finds, and must not raise. Raises EFileWatchError when the folder cannot be
  // watched.
  TFileWatch(std::string path, std::function<void()> onChanged);
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;

  // The path as given.
  const std::string& Path() const { return FPath; }

 private:
  // An inotify instance that watches one folder, closed when the watch goes (after the
  // registration below).
  class TNotifyHandle {
   public:
    explicit TNotifyHandle(const std::string& folder);
    ~TNotifyHandle();
    TNotifyHandle(const TNotifyHandle&) = delete;
    TNotifyHandle& operator=(const TNotifyHandle&) = delete;
    int Get() const { return FHandle; }

   private:
    int FHandle;
  };

  // Reads every event waiting and runs the call when one concerned the file.
  void HandleReady();
  // Whether the waiting events name the file (or were too many to know).
  bool DrainEvents();

  std::string FPath;
  std::filesystem::path FWatched;  // the file watched: absolute, links followed
  std::string FFileName;           // its name in its folder
  std::function<void()> FOnChanged;
  TNotifyHandle FNotify;
  TWatchedHandle FRegistration;
};

// A folder that cannot be watched: "Cannot watch folder <path>: <reason>".
class EFileWatchError : public Exception {
 public:
  EFileWatchError(const std::string& folder, int errorCode);
};

}  // namespace vessa
