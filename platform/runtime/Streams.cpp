#include "platform/runtime/Streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/runtime/UnfinishedFiles.h"

namespace vessa {

namespace {

// The most symbolic links a save follows, as the system's own limit on a path.
constexpr int kMostLinks = 40;

// Why an open fails when another opener's lock stands in the way.
const char* const kHeldOpen = "held open by another program";

// Takes the advisory lock of an open: shared for a reader, exclusive otherwise. flock locks
// belong to the open file description, so a second open in this process conflicts as well.
bool Lock(int handle, bool shared) {
  return ::flock(handle, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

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

// Why a stream in `mode` cannot take the file `handle` has open, or an empty text when it
// can: a reader reads regular files and pipes, every other mode regular files only, since
// opening a pipe for writing makes the stream its own writer and a read would wait forever.
// `status` takes what the system says of the file.
std::string UnusableKind(int handle, TFileMode mode, struct stat& status) {
  if (::fstat(handle, &status) != 0) return SystemErrorText(errno);
  if (S_ISREG(status.st_mode)) return "";
  if (S_ISFIFO(status.st_mode) && mode == TFileMode::OpenRead) return "";
  if (S_ISDIR(status.st_mode)) return SystemErrorText(EISDIR);
  return "not a regular file";
}

// Closes what the refused open left and raises its error, with `reason`: the system's error
// code or a text.
template <class TReason>
[[noreturn]] void Refuse(int& handle, const std::string& path, TFileMode mode, TReason reason) {
  CloseHandle(handle);
  if (IsCreateMode(mode)) throw EFCreateError(path, reason);
  throw EFOpenError(path, reason);
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a save through `path` changes: symbolic links followed one by one, a
// relative one from the directory that holds it. The last name need not exist.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) throw EFCreateError(path, SystemErrorText(errno));
    target.resize(static_cast<std::size_t>(length));
    current = target.front() == '/' ? target : DirectoryOf(current) + "/" + target;
  }
  throw EFCreateError(path, SystemErrorText(ELOOP));
}

mode_t CreateMode() {
  // Reading the mask means setting it; nothing else in the program changes it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::int64_t TStream::Size() {
  const std::int64_t position = Position();
  const std::int64_t size = Seek(0, TSeekOrigin::End);
  Seek(position, TSeekOrigin::Beginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw ReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw WriteError();
}

EReadError TStream::ReadError() const { return EReadError(); }

EWriteError TStream::WriteError() const { return EWriteError(); }

THandleStream::~THandleStream() { CloseHandle(FHandle); }

std::int64_t THandleStream::Read(void* buffer, std::int64_t count) {
  auto* out = static_cast<char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(FHandle, out + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FLastError = errno;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t THandleStream::Write(const void* buffer, std::int64_t count) {
  const auto* in = static_cast<const char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(FHandle, in + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing and names no error: the device has no room left.
    if (n <= 0) {
      FLastError = n < 0 ? errno : ENOSPC;
      break;
    }
    done += n;
  }
  return done;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET
                     : origin == TSeekOrigin::Current ? SEEK_CUR
                                                      : SEEK_END;
  const off_t result = ::lseek(FHandle, offset, whence);
  if (result < 0) {
    throw EStreamError("Stream seek error: " + FFileName + ": " + SystemErrorText(errno));
  }
  return result;
}

std::vector<std::uint8_t> THandleStream::ReadToEnd() {
  const TByteBuffer bytes = ReadAll();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.Data.get());
  return std::vector<std::uint8_t>(data, data + bytes.Size);
}

TByteBuffer THandleStream::ReadAll() {
  constexpr std::size_t kChunk = 64 * 1024;
  std::int64_t size = -1;
  if (FSizeAtOpen) {
    size = *FSizeAtOpen;
  } else if (struct stat status{}; ::fstat(FHandle, &status) == 0) {
    size = status.st_size;
  }
  const std::size_t expected = size > 0 ? static_cast<std::size_t>(size) : 0;
  // One byte beyond the size the system gave, so the end is found in the first pass; the
  // byte left over holds the zero after the content.
  std::size_t capacity = expected + 1;
  TByteBuffer bytes{std::make_unique_for_overwrite<char[]>(capacity), 0};
  FLastError = 0;
  for (;;) {
    if (bytes.Size == capacity) {
      // The file is longer than the system said: a pipe, a /proc file, or one still growing.
      capacity = std::max(capacity * 2, capacity + kChunk);
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), bytes.Data.get(), bytes.Size);
      bytes.Data = std::move(larger);
    }
    const auto want = static_cast<std::int64_t>(capacity - bytes.Size);
    const std::int64_t got = Read(bytes.Data.get() + bytes.Size, want);
    bytes.Size += static_cast<std::size_t>(got);
    if (FLastError != 0) throw ReadError();
    if (got < want) break;
  }
  bytes.Data[bytes.Size] = '\0';
  return bytes;
}

EReadError THandleStream::ReadError() const {
  return FLastError != 0 ? EReadError(FFileName, FLastError) : EReadError();
}

EWriteError THandleStream::WriteError() const {
  return EWriteError(FFileName, FLastError != 0 ? FLastError : ENOSPC);
}

TFileStream::TFileStream(std::string path, TFileMode mode) : THandleStream(std::move(path)) {
  // Not blocking, so that opening a pipe waits for no writer; reads block again below. A pipe
  // that nothing writes to thus reads as empty at once.
  FHandle = ::open(FFileName.c_str(), OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (FHandle < 0) Refuse(FHandle, FFileName, mode, errno);
  struct stat status {};
  const std::string refusal = UnusableKind(FHandle, mode, status);
  if (!refusal.empty()) Refuse(FHandle, FFileName, mode, refusal);
  // A regular file reads and writes alike whether or not it blocks (the system ignores the
  // flag there), so only a pipe needs it taken away.
  const bool regular = S_ISREG(status.st_mode);
  if (!regular) ::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK);
  if (regular && mode != TFileMode::Create) FSizeAtOpen = status.st_size;
  if (!Lock(FHandle, mode == TFileMode::OpenRead)) Refuse(FHandle, FFileName, mode, kHeldOpen);
  // Emptied only once the lock is ours: a file that somebody holds is never truncated.
  if (mode == TFileMode::Create && ::ftruncate(FHandle, 0) != 0) {
    Refuse(FHandle, FFileName, mode, errno);
  }
}

bool TFileStream::IsPipe() const {
  struct stat status {};
  return ::fstat(FHandle, &status) == 0 && S_ISFIFO(status.st_mode);
}

void TFileStream::Flush() {
  if (::fsync(FHandle) != 0) throw EWriteError(FFileName, errno);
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

TAtomicFileStream::TAtomicFileStream(std::string path)
    : THandleStream(std::move(path)), FTargetName(FollowLinks(FFileName)) {
  HoldTarget();
  RemoveStaleUnfinishedFiles(FTargetName);
  try {
    CreateBeside();
  } catch (...) {
    CloseHandle(FTargetLock);
    throw;
  }
}

TAtomicFileStream::~TAtomicFileStream() {
  if (!FTempName.empty()) {
    CloseHandle(FHandle);
    ::unlink(FTempName.c_str());
    ForgetUnfinishedFile(FTempName.c_str());
  }
  CloseHandle(FTargetLock);
}

void TAtomicFileStream::HoldTarget() {
  struct stat status {};
  if (::lstat(FTargetName.c_str(), &status) != 0) {
    if (errno == ENOENT) return;  // a new file
    throw EFCreateError(FFileName, errno);
  }
  // Refused before it is opened: opening a device or a pipe may already act on it.
  if (!S_ISREG(status.st_mode)) throw EFCreateError(FFileName, "not a regular file");
  // A shared hold: readers go on beside the save, an exclusive opener stops it. Opened for
  // writing, so a file the saver may not change is refused as a direct write would be.
  FTargetLock = ::open(FTargetName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (FTargetLock < 0) throw EFCreateError(FFileName, errno);
  if (!Lock(FTargetLock, true)) {
    CloseHandle(FTargetLock);
    throw EFCreateError(FFileName, kHeldOpen);
  }
}

void TAtomicFileStream::CreateBeside() {
  std::string pattern = UnfinishedFilePattern(FTargetName);
  FHandle = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (FHandle < 0) throw EFCreateError(FFileName, errno);
  FTempName = std::move(pattern);
  RememberUnfinishedFile(FTempName.c_str());
  ClaimUnfinishedFile(FHandle);
  struct stat old {};
  if (FTargetLock >= 0 && ::fstat(FTargetLock, &old) == 0) {
    // Owner and group first: changing them clears the set-user-ID and set-group-ID bits.
    // Only root may give a file away; others keep what the system allows, the group at most.
    if (::fchown(FHandle, old.st_uid, old.st_gid) != 0) ::fchown(FHandle, -1, old.st_gid);
    ::fchmod(FHandle, old.st_mode & 07777);
  } else {
    // mkostemp makes the file private to its owner; give it the mode a plain create would.
    ::fchmod(FHandle, CreateMode());
  }
}

void TAtomicFileStream::Commit() {
  if (::fsync(FHandle) != 0) throw EWriteError(FFileName, errno);
  // The system releases the handle even when closing reports an error.
  if (::close(std::exchange(FHandle, -1)) != 0) throw EWriteError(FFileName, errno);
  if (::rename(FTempName.c_str(), FTargetName.c_str()) != 0) throw EWriteError(FFileName, errno);
  ForgetUnfinishedFile(FTempName.c_str());
  FTempName.clear();
  // The old file has no name left: let it go now, so that the system frees it before the
  // directory's flush and that flush makes both changes durable at once, as a plain rename
  // over it would.
  CloseHandle(FTargetLock);
  SyncDirectory();
}

void TAtomicFileStream::SyncDirectory() const {
  // Makes the rename itself durable. A directory the saver may not open for reading, or a
  // file system that cannot flush directories (EINVAL), gives no assurance to report.
  const int directory =
      ::open(DirectoryOf(FTargetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  const int result = ::fsync(directory);
  const int error = errno;
  ::close(directory);
  if (result != 0 && error != EINVAL) throw EWriteError(FFileName, error);
}

}  // namespace vessa
