#include "platform/runtime/Streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vessa {

namespace {

// Takes the advisory lock that makes an open exclusive. flock locks belong to the open file
// description, so a second open of the same file in this process conflicts as well.
bool LockExclusive(int handle) { return ::flock(handle, LOCK_EX | LOCK_NB) == 0; }

void CloseHandle(int& handle) {
  if (handle >= 0) ::close(handle);
  handle = -1;
}

int OpenFlags(TFileMode mode) {
  switch (mode) {
    case TFileMode::OpenRead:
      return O_RDONLY;
    case TFileMode::OpenReadWrite:
      return O_RDWR;
    case TFileMode::Create:
      return O_RDWR | O_CREAT;
    case TFileMode::CreateNew:
      return O_RDWR | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

bool IsCreateMode(TFileMode mode) {
  return mode == TFileMode::Create || mode == TFileMode::CreateNew;
}

std::int64_t SeekHandle(int handle, std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET
                     : origin == TSeekOrigin::Current ? SEEK_CUR
                                                      : SEEK_END;
  const off_t result = ::lseek(handle, offset, whence);
  if (result < 0) throw EStreamError(std::string("Stream seek error: ") + std::strerror(errno));
  return result;
}

std::int64_t ReadHandle(int handle, void* buffer, std::int64_t count) {
  auto* out = static_cast<char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle, out + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t WriteHandle(int handle, const void* buffer, std::int64_t count) {
  const auto* in = static_cast<const char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle, in + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::int64_t TStream::Size() {
  const std::int64_t position = Position();
  const std::int64_t size = Seek(0, TSeekOrigin::End);
  Seek(position, TSeekOrigin::Beginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

TFileStream::TFileStream(std::string path, TFileMode mode) : FFileName(std::move(path)) {
  auto fail = [&]() -> void {
    CloseHandle(FHandle);
    if (IsCreateMode(mode)) throw EFCreateError(FFileName);
    throw EFOpenError(FFileName);
  };
  FHandle = ::open(FFileName.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
  if (FHandle < 0 || !LockExclusive(FHandle)) fail();
  // Emptied only once the lock is ours: a file that somebody holds is never truncated.
  if (mode == TFileMode::Create && ::ftruncate(FHandle, 0) != 0) fail();
}

TFileStream::~TFileStream() { CloseHandle(FHandle); }

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  return ReadHandle(FHandle, buffer, count);
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  return WriteHandle(FHandle, buffer, count);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekHandle(FHandle, offset, origin);
}

void TFileStream::Flush() {
  if (::fsync(FHandle) != 0) throw EWriteError();
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || FPosition >= FBytes.size()) return 0;
  const std::size_t n = std::min(static_cast<std::size_t>(count), FBytes.size() - FPosition);
  std::memcpy(buffer, FBytes.data() + FPosition, n);
  FPosition += n;
  return static_cast<std::int64_t>(n);
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const auto n = static_cast<std::size_t>(count);
  if (FPosition + n > FBytes.size()) FBytes.resize(FPosition + n);
  std::memcpy(FBytes.data() + FPosition, buffer, n);
  FPosition += n;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t base = origin == TSeekOrigin::Beginning ? 0
                            : origin == TSeekOrigin::Current
                                ? static_cast<std::int64_t>(FPosition)
                                : static_cast<std::int64_t>(FBytes.size());
  const std::int64_t target = base + offset;
  if (target < 0) throw EStreamError("Stream seek error: negative position");
  FPosition = static_cast<std::size_t>(target);
  return target;
}

void TMemoryStream::Clear() {
  FBytes.clear();
  FPosition = 0;
}

TAtomicFileStream::TAtomicFileStream(std::string path) : FFileName(std::move(path)) {
  // Hold the target itself while its replacement is written, as an exclusive open would.
  FTargetLock = ::open(FFileName.c_str(), O_RDWR | O_CLOEXEC);
  if (FTargetLock < 0 && errno != ENOENT) throw EFCreateError(FFileName);
  if (FTargetLock >= 0 && !LockExclusive(FTargetLock)) {
    CloseHandle(FTargetLock);
    throw EFCreateError(FFileName);
  }
  std::string pattern = FFileName + ".XXXXXX";
  FHandle = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (FHandle < 0) {
    CloseHandle(FTargetLock);
    throw EFCreateError(FFileName);
  }
  FTempName = std::move(pattern);
  // mkostemp makes the file private to its owner; give it the mode a plain create would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(FHandle, 0666 & ~mask);
}

TAtomicFileStream::~TAtomicFileStream() {
  if (FHandle >= 0) {
    CloseHandle(FHandle);
    ::unlink(FTempName.c_str());
  }
  CloseHandle(FTargetLock);
}

std::int64_t TAtomicFileStream::Read(void* buffer, std::int64_t count) {
  return ReadHandle(FHandle, buffer, count);
}

std::int64_t TAtomicFileStream::Write(const void* buffer, std::int64_t count) {
  return WriteHandle(FHandle, buffer, count);
}

std::int64_t TAtomicFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekHandle(FHandle, offset, origin);
}

void TAtomicFileStream::Commit() {
  if (::fsync(FHandle) != 0) throw EWriteError();
  if (::rename(FTempName.c_str(), FFileName.c_str()) != 0) throw EWriteError();
  CloseHandle(FHandle);
  // Make the rename itself durable.
  const int directory = ::open(DirectoryOf(FFileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

}  // namespace vessa
