#include "platform/runtime/UnfinishedFiles.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>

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

void CleanUpOn(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction cleanup {};
  cleanup.sa_handler = RemoveAndDie;
  sigemptyset(&cleanup.sa_mask);
  ::sigaction(signal, &cleanup, nullptr);
}

}  // namespace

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
