#pragma once

// Byte streams: the abstract TStream, files opened exclusively, memory, and a file written
// beside its target and put in place in one atomic rename.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace vessa {

enum class TSeekOrigin { Beginning, Current, End };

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

  // Reads exactly `count` bytes or raises EReadError ("Stream read error").
  void ReadBuffer(void* buffer, std::int64_t count);
  // Writes exactly `count` bytes or raises EWriteError ("Stream write error").
  void WriteBuffer(const void* buffer, std::int64_t count);
};

// How a TFileStream opens its file. Every mode holds the file exclusively: an advisory
// lock (flock) is taken at open and held until the stream is destroyed, so a second opener,
// in this process or another, fails.
enum class TFileMode {
  OpenRead,       // an existing file, for reading
  OpenReadWrite,  // an existing file, for reading and writing
  Create,         // create, or empty an existing file that nobody holds
  CreateNew,      // create a file that does not exist; never touches one that does
};

class TFileStream : public TStream {
  VESSA_CLASS(TFileStream, TStream)

 public:
  // Raises EFOpenError ("Cannot open file <path>") for the open modes and EFCreateError
  // ("Cannot create file <path>") for the create modes.
  TFileStream(std::string path, TFileMode mode);
  ~TFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

  // Flushes what was written to the disk (fsync); raises EWriteError when it cannot.
  void Flush();
  const std::string& FileName() const { return FFileName; }

 private:
  std::string FFileName;
  int FHandle = -1;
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

// Writes a whole new file beside `path` and, on Commit, flushes it and renames it over
// `path` in one step, so a crash or a full disk leaves the old file or the new one, never a
// mix. The target is held exclusively while the stream lives: when another opener holds it,
// construction raises EFCreateError. Destroyed without Commit, it removes what it wrote.
class TAtomicFileStream : public TStream {
  VESSA_CLASS(TAtomicFileStream, TStream)

 public:
  explicit TAtomicFileStream(std::string path);
  ~TAtomicFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

  // Flushes the new content and puts it in place of the target; raises EWriteError when the
  // content cannot reach the disk, leaving the target as it was.
  void Commit();

 private:
  std::string FFileName;
  std::string FTempName;
  int FTargetLock = -1;
  int FHandle = -1;
};

}  // namespace vessa
