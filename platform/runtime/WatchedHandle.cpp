#include "platform/runtime/WatchedHandle.h"

#include <poll.h>

#include <cerrno>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace vessa {

namespace {

// Plain pointers, set before any registration and never destroyed, so that a registration
// that ends with the program finds them intact.
constinit TWatchedHandle* FirstHandle = nullptr;
constinit THandleLoop* AttachedLoop = nullptr;

}  // namespace

// The registry of handles: a list threaded through the registered objects.
class TWatchedHandles {
 public:
  static void Add(TWatchedHandle& handle) {
    handle.FNext = FirstHandle;
    FirstHandle = &handle;
  }
  static void Remove(const TWatchedHandle& handle) noexcept {
    for (TWatchedHandle** link = &FirstHandle; *link != nullptr; link = &(*link)->FNext) {
      if (*link != &handle) continue;
      *link = handle.FNext;
      return;
    }
  }
  // The registered handle on the descriptor `fd`, or null.
  static TWatchedHandle* Find(int fd) {
    for (TWatchedHandle* handle = FirstHandle; handle != nullptr; handle = handle->FNext) {
      if (handle->FHandle == fd) return handle;
    }
    return nullptr;
  }
  static TWatchedHandle* First() { return FirstHandle; }
  static TWatchedHandle* Next(const TWatchedHandle& handle) { return handle.FNext; }
};

TWatchedHandle::TWatchedHandle(int handle, std::function<void()> onReady)
    : FHandle(handle), FOnReady(std::move(onReady)) {
  TWatchedHandles::Add(*this);
  if (AttachedLoop == nullptr) return;
  try {
    AttachedLoop->HandleAdded(*this);
  } catch (...) {
    TWatchedHandles::Remove(*this);
    throw;
  }
}

TWatchedHandle::~TWatchedHandle() {
  if (AttachedLoop != nullptr) AttachedLoop->HandleRemoved(*this);
  TWatchedHandles::Remove(*this);
}

void AttachHandleLoop(THandleLoop* loop) {
  AttachedLoop = loop;
  if (loop == nullptr) return;
  for (TWatchedHandle* handle = TWatchedHandles::First(); handle != nullptr;
       handle = TWatchedHandles::Next(*handle)) {
    loop->HandleAdded(*handle);
  }
}

THandleLoop* CurrentHandleLoop() { return AttachedLoop; }

int RunReadyHandles(std::chrono::milliseconds wait) {
  std::vector<pollfd> waiting;
  for (TWatchedHandle* handle = TWatchedHandles::First(); handle != nullptr;
       handle = TWatchedHandles::Next(*handle)) {
    waiting.push_back({handle->Handle(), POLLIN, 0});
  }
  // A loop that serves handles between its steps asks at every step, mostly with none.
  if (waiting.empty() && wait <= std::chrono::milliseconds::zero()) return 0;
  int ready;
  do {
    ready = ::poll(waiting.data(), waiting.size(), static_cast<int>(wait.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) throw EInOutError(errno);
  int ran = 0;
  for (const pollfd& entry : waiting) {
    if ((entry.revents & POLLIN) == 0) continue;
    // A call may unregister other handles (a watch that follows another file), so each one
    // is looked up again before it runs.
    if (TWatchedHandle* handle = TWatchedHandles::Find(entry.fd)) {
      handle->Ready();
      ++ran;
    }
  }
  return ran;
}

}  // namespace vessa
