#pragma once

// Handles that the main thread's event loop serves beside its own input. A part of the
// program that waits for outside input without a thread of its own (a file watch,
// FileWatch.h) registers the handle it waits on (a file descriptor) with the call to run when
// the handle has input; the event loop in use runs that call on the main thread, between its
// other events, so the call may touch anything the main thread owns.
//
// An event loop serves the handles in one of two ways: it attaches a THandleLoop, which is
// told of every handle registered and waits for them its own way (the Qt backend's socket
// notifiers), or it calls RunReadyHandles between its own steps (the headless backend). A
// handle registered while no loop serves it waits until one does; nothing runs meanwhile.

#include <chrono>
#include <functional>

namespace vessa {

// One handle, registered for the lifetime of the object. The owner keeps the handle
// open while it is registered, so it destroys this object before it closes the handle.
class TWatchedHandle {
 public:
  // Registers `handle`; `onReady` runs on the main thread whenever the handle has input to
  // read, must read it (or the loop calls again at once), and must not raise.
  TWatchedHandle(int handle, std::function<void()> onReady);
  // Unregisters the handle; the attached loop stops waiting for it.
  ~TWatchedHandle();
  TWatchedHandle(const TWatchedHandle&) = delete;
  TWatchedHandle& operator=(const TWatchedHandle&) = delete;

  int Handle() const { return FHandle; }
  // Runs the call; the event loop calls this when the handle has input.
  void Ready() const { FOnReady(); }

 private:
  friend class TWatchedHandles;

  int FHandle;
  std::function<void()> FOnReady;
  // The registry is a list through the registered objects themselves, so that it needs no
  // storage that the end of the program could destroy before the last registration.
  TWatchedHandle* FNext = nullptr;
};

// An event loop that waits for the registered handles in its own way.
class THandleLoop {
 public:
  // `handle` was registered (or was registered already when the loop was attached).
  virtual void HandleAdded(const TWatchedHandle& handle) = 0;
  // `handle` is being unregistered: stop waiting for it. Called from its destructor.
  virtual void HandleRemoved(const TWatchedHandle& handle) noexcept = 0;

 protected:
  THandleLoop() = default;
  THandleLoop(const THandleLoop&) = default;
  THandleLoop& operator=(const THandleLoop&) = default;
  // Never deleted through this interface: whoever attaches a loop owns it.
  ~THandleLoop() = default;
};

// Attaches `loop` (null detaches); it is told at once of every handle registered now. The
// caller keeps it alive while it is attached.
void AttachHandleLoop(THandleLoop* loop);
// The attached loop, or null.
THandleLoop* CurrentHandleLoop();

// Waits up to `wait` until a registered handle has input, then runs the call of each handle
// that has; gives how many calls ran (0 when the wait ended with none). For event loops
// without their own way to wait, and for tests. Raises EInOutError when the system cannot
// wait.
int RunReadyHandles(std::chrono::milliseconds wait = std::chrono::milliseconds::zero());

}  // namespace vessa
