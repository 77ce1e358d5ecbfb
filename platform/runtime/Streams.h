#pragma once

// Byte streams: the abstract TStream, files, memory, and a file written beside its target
// and put in place in one atomic rename.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"

namespace vessa {

enum class TSeekOrigin { Beginning, Current, End };

// Bytes read whole into one buffer that holds a zero byte after them (not counted in Size),
// so that a text running to their end still ends in a zero. Owns its buffer.
struct TByteBuffer {
  std::unique_ptr<char[]> Data;
  std::size_t Size = 0;
};

class TStream : public TObject {
  VESSA_CLASS(TStream, TObject)

 public:
  // Reads up to `count` bytes; gives the number read (0 at the end).
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  // Writes up to `count` bytes; gives the number written.
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::Beginning); }
  virtual std::int64_t Size();

  // Reads exactly `count` bytes or raises ReadError() ("Stream read error").
  void ReadBuffer(void* buffer, std::int64_t count);
  // Writes exactly `count` bytes or raises WriteError() ("Stream write error").
  void WriteBuffer(const void* buffer, std::int64_t count);

 protected:
  // What ReadBuffer and WriteBuffer raise when a transfer falls short; a file's stream adds
  // its path and the system's reason.
  virtual EReadError ReadError() const;
  virtual EWriteError WriteError() const;
};

// A stream over an open file of the system. Reads and writes go on after an interruption;
// a failure keeps the system's reason for the error raised.
class THandleStream : public TStream {
  VESSA_CLASS(THandleStream, TStream)

 public:
  ~THandleStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

  // Every byte from the position to the end, read until the system reports the end, so a
  // file whose size the system does not know (a pipe, a /proc file) is read whole. Raises
  // "Stream read error: <path>: <reason>" when the system refuses to read.
  std::vector<std::uint8_t> ReadToEnd();
  // The same into a buffer that is not zero-filled before the read.
  TByteBuffer ReadAll();
  const std::string& FileName() const { return FFileName; }

 protected:
  explicit THandleStream(std::string path) : FFileName(std::move(path)) {}
  EReadError ReadError() const override;
  EWriteError WriteError() const override;

  std::string FFileName;
  int FHandle = -1;    // owned
  int FLastError = 0;  // errno of the last failed read or write
  // The file's size when it was opened, if the opener asked the system; a first guess of
  // how much ReadAll reads, which then needs not ask again.
  std::optional<std::int64_t> FSizeAtOpen;
};

// How a TFileStream opens its file. An advisory lock (flock) is taken at open and held until
// the stream is destroyed. OpenRead shares it with other readers; every other mode holds the
// file exclusively, so a second opener, in this process or another, fails. Saves by
// TAtomicFileStream replace the file by a rename, so a reader keeps the whole file it opened.
enum class TFileMode {
  OpenRead,       // an existing file, for reading, beside other readers
  OpenReadWrite,  // an existing file, for reading and writing
  Create,         // create, or empty an existing file that nobody holds
  CreateNew,      // create a file that does not exist; never touches one that does
};

class TFileStream : public THandleStream {
  VESSA_CLASS(TFileStream, THandleStream)

 public:
  // Raises EFOpenError ("Cannot open file <path>: <reason>") for the open modes and
  // EFCreateError ("Cannot create file <path>: <reason>") for the create modes; the reason is
  // the system's, or "held open by another program" where a lock stands in the way. OpenRead
  // takes regular files and pipes, the other modes regular files only: anything else is
  // refused with what it is. A pipe opens without waiting for a writer; one that nothing
  // writes to reads as empty.
  TFileStream(std::string path, TFileMode mode);

  // Whether the file is a pipe, whose content comes only once.
  bool IsPipe() const;

  // Flushes what was written to the disk (fsync); raises EWriteError when it cannot.
  void Flush();
};

class TMemoryStream : public TStream {
  VESSA_CLASS(TMemoryStream, TStream)

 public:
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  void Clear();

 private:
  std::vector<std::uint8_t> FBytes;
  std::size_t FPosition = 0;
};

// The one way the system saves a file. Writes a whole new file beside the target and, on
// Commit, flushes it and renames it over the target in one step, so a crash, a signal or a
// full disk leaves the old file or the new one, never a mix, and a reader that has the old
// file open keeps reading it whole.
//
// The target is the file `path` names: a symbolic link is followed and its target replaced,
// the link stays. Anything but a regular file (a directory, a device, a pipe) is refused
// with EFCreateError ("Cannot create file <path>: not a regular file"); so is a file that an
// exclusive opener holds ("...: held open by another program") or that cannot be written
// (with the system's reason). The new file keeps the old one's mode,
// owner and group (as far as the saver may set them); a new file gets the mode a plain
// create gives. A hard link cannot survive a rename: other names of the old file keep the
// old content.
//
// Destroyed without Commit, or stopped by a signal that RemoveUnfinishedFilesOnSignals
// handles, it removes what it wrote. What a process killed outright left beside the target
// (UnfinishedFiles.h names such files) the next save of that target removes.
class TAtomicFileStream : public THandleStream {
  VESSA_CLASS(TAtomicFileStream, THandleStream)

 public:
  explicit TAtomicFileStream(std::string path);
  ~TAtomicFileStream() override;

  // Flushes the new content, puts it in place of the target and flushes the directory.
  // Raises "Stream write error: <path>: <reason>" when any step fails; the target is as it
  // was unless only the last step, the directory's flush, failed.
  void Commit();

 private:
  void HoldTarget();
  void CreateBeside();
  void SyncDirectory() const;

  std::string FTargetName;  // the file replaced: FileName with symbolic links followed
  std::string FTempName;    // the new file until Commit puts it in place; empty after
  int FTargetLock = -1;     // owned
};

}  // namespace vessa
