// A library for LD_PRELOAD that makes one system call of a program fail, to show what the
// program does when a disk fills up or fails in the middle of a save. Set in the environment:
//
//   VESSA_FAULT_CALL    write, fsync or rename: the kind of call that fails
//   VESSA_FAULT_AT      n: the n-th call of that kind fails, and every later one too, as a
//                       full or broken disk stays so
//   VESSA_FAULT_ERRNO   the error it fails with (default EIO); with ENOSPC, the first failing
//                       write still takes half of its bytes, as a disk filling up does
//   VESSA_FAULT_HANG    set: the n-th call waits forever instead, for a signal to end it
//   VESSA_FAULT_REPORT  a file created when the fault strikes, holding "file" or
//                       "directory": what the failing call acted on
//
// Only writes to regular files on disk beyond the standard streams count, so the program's
// messages, the files it reads and the files it keeps in memory (a file with no name, as
// lngtool gives libgettextpo) are not disturbed; fsync and fdatasync count together.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using TWrite = ssize_t (*)(int, const void*, size_t);
using TSync = int (*)(int);
using TRename = int (*)(const char*, const char*);

const char* Setting(const char* name) { return std::getenv(name); }

std::atomic<long> Calls{0};

bool IsFileOnDisk(int fd) {
  struct stat status {};
  return fd > 2 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 0;
}

void Report(const char* what) {
  const char* path = Setting("VESSA_FAULT_REPORT");
  if (path == nullptr) return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  Real<TWrite>("write")(fd, what, std::strlen(what));
  ::close(fd);
}

// Whether this call of `kind` fails; counts it. Waits forever where the test asks so.
bool Strikes(const char* kind, const char* target) {
  const char* call = Setting("VESSA_FAULT_CALL");
  const char* at = Setting("VESSA_FAULT_AT");
  if (call == nullptr || at == nullptr || std::strcmp(call, kind) != 0) return false;
  const long n = ++Calls;
  const long first = std::atol(at);
  if (n < first) return false;
  if (n == first) Report(target);
  if (Setting("VESSA_FAULT_HANG") != nullptr) {
    for (;;) ::pause();
  }
  const char* code = Setting("VESSA_FAULT_ERRNO");
  errno = code != nullptr ? std::atoi(code) : EIO;
  return true;
}

bool IsDirectory(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
  static const TWrite real = Real<TWrite>("write");
  if (IsFileOnDisk(fd) && Strikes("write", "file")) {
    const int error = errno;
    if (error == ENOSPC && count > 1 && Calls == std::atol(Setting("VESSA_FAULT_AT"))) {
      return real(fd, buffer, count / 2);
    }
    return -1;
  }
  return real(fd, buffer, count);
}

int fsync(int fd) {
  static const TSync real = Real<TSync>("fsync");
  if (Strikes("fsync", IsDirectory(fd) ? "directory" : "file")) return -1;
  return real(fd);
}

int fdatasync(int fd) {
  static const TSync real = Real<TSync>("fdatasync");
  if (Strikes("fsync", IsDirectory(fd) ? "directory" : "file")) return -1;
  return real(fd);
}

int rename(const char* from, const char* to) {
  static const TRename real = Real<TRename>("rename");
  if (Strikes("rename", "file")) return -1;
  return real(from, to);
}
}
