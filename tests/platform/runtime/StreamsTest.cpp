#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/runtime/Streams.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa {
namespace {

namespace fs = std::filesystem;

class StreamsTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return FDirectory.File(name); }

  static void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(FDirectory.Path()), {}));
  }

  test::TTemporaryDirectory FDirectory{"vessa-streams"};
};

template <class E>
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return "nothing raised";
}

// Another process that holds a file open, as a TFileStream in OpenReadWrite mode, until the
// holder is destroyed. A pipe tells the parent when the file is held; closing the other pipe
// lets the child go.
class TOtherProcessHolder {
 public:
  explicit TOtherProcessHolder(const std::string& path) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    FChild = ::fork();
    if (FChild == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      char status = 'n';
      try {
        TFileStream held(path, TFileMode::OpenReadWrite);
        status = 'y';
        [[maybe_unused]] auto n = ::write(ready[1], &status, 1);
        char ignored;
        [[maybe_unused]] auto m = ::read(release[0], &ignored, 1);
      } catch (...) {
        [[maybe_unused]] auto n = ::write(ready[1], &status, 1);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    FRelease = release[1];
    char status = 'n';
    FHeld = ::read(ready[0], &status, 1) == 1 && status == 'y';
    ::close(ready[0]);
  }
  ~TOtherProcessHolder() {
    ::close(FRelease);
    ::waitpid(FChild, nullptr, 0);
  }
  TOtherProcessHolder(const TOtherProcessHolder&) = delete;
  TOtherProcessHolder& operator=(const TOtherProcessHolder&) = delete;

  bool Held() const { return FHeld; }

 private:
  pid_t FChild = -1;
  int FRelease = -1;
  bool FHeld = false;
};

TEST_F(StreamsTest, FileStreamWritesSeeksAndReads) {
  const std::string path = PathOf("data.bin");
  {
    TFileStream stream(path, TFileMode::CreateNew);
    stream.WriteBuffer("hello world", 11);
    stream.SetPosition(6);
    stream.WriteBuffer("WORLD", 5);
    EXPECT_EQ(stream.Size(), 11);
    EXPECT_EQ(stream.Position(), 11);
  }
  EXPECT_EQ(ReadFile(path), "hello WORLD");
  TFileStream stream(path, TFileMode::OpenRead);
  char buffer[5];
  stream.Seek(-5, TSeekOrigin::End);
  stream.ReadBuffer(buffer, 5);
  EXPECT_EQ(std::string(buffer, 5), "WORLD");
  EXPECT_EQ(stream.Read(buffer, 5), 0);
  EXPECT_EQ(MessageOf<EReadError>([&] { stream.ReadBuffer(buffer, 1); }), "Stream read error");
  EXPECT_EQ(MessageOf<EWriteError>([&] { stream.WriteBuffer("x", 1); }), "Stream write error");
}

TEST_F(StreamsTest, OpeningFailuresNameThePath) {
  const std::string missing = PathOf("missing.lng");
  const std::string unreachable = PathOf("no/such/dir.lng");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(missing, TFileMode::OpenRead); }),
            "Cannot open file " + missing);
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream(unreachable, TFileMode::Create); }),
            "Cannot create file " + unreachable);
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(StreamsTest, ASecondOpenInThisProcessFails) {
  const std::string path = PathOf("held.lng");
  WriteFile(path, "content");
  TFileStream first(path, TFileMode::OpenRead);
  EXPECT_THROW(TFileStream(path, TFileMode::OpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(path, TFileMode::OpenReadWrite), EFOpenError);
  EXPECT_THROW(TFileStream(path, TFileMode::Create), EFCreateError);
  EXPECT_EQ(ReadFile(path), "content");
}

TEST_F(StreamsTest, AFileHeldByAnotherProcessIsRefusedAndKept) {
  const std::string path = PathOf("shared.lng");
  WriteFile(path, "content");
  {
    TOtherProcessHolder holder(path);
    ASSERT_TRUE(holder.Held());
    EXPECT_THROW(TFileStream(path, TFileMode::OpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(path, TFileMode::OpenReadWrite), EFOpenError);
    EXPECT_THROW(TFileStream(path, TFileMode::CreateNew), EFCreateError);
    EXPECT_THROW(TFileStream(path, TFileMode::Create), EFCreateError);
    EXPECT_THROW(TAtomicFileStream{path}, EFCreateError);
    EXPECT_EQ(ReadFile(path), "content");
  }
  // Released, the file opens again.
  EXPECT_NO_THROW(TFileStream(path, TFileMode::OpenRead));
}

TEST_F(StreamsTest, CreateNewNeverTouchesAnExistingFileButCreateEmptiesAFreeOne) {
  const std::string path = PathOf("existing.lng");
  WriteFile(path, "content");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream(path, TFileMode::CreateNew); }),
            "Cannot create file " + path);
  EXPECT_EQ(ReadFile(path), "content");
  { TFileStream emptied(path, TFileMode::Create); }
  EXPECT_EQ(ReadFile(path), "");
}

TEST(MemoryStreamTest, GrowsOnWriteAndReadsBack) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  stream.Seek(5, TSeekOrigin::Beginning);
  stream.WriteBuffer("z", 1);  // the gap fills with zero bytes
  EXPECT_EQ(stream.Size(), 6);
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), std::string("abc\0\0z", 6));
  stream.SetPosition(1);
  char buffer[8];
  EXPECT_EQ(stream.Read(buffer, 8), 5);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  stream.Seek(100, TSeekOrigin::Beginning);
  EXPECT_EQ(stream.Read(buffer, 1), 0);
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), EReadError);
  EXPECT_THROW(stream.Seek(-7, TSeekOrigin::End), EStreamError);
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST_F(StreamsTest, AtomicFileCommitReplacesTheTarget) {
  const std::string path = PathOf("english.lng");
  WriteFile(path, "old");
  {
    TAtomicFileStream stream(path);
    stream.WriteBuffer("new content", 11);
    EXPECT_EQ(ReadFile(path), "old");
    stream.Commit();
  }
  EXPECT_EQ(ReadFile(path), "new content");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(StreamsTest, AtomicFileWithoutCommitLeavesTheOldFileAndNoTemporary) {
  const std::string path = PathOf("english.lng");
  WriteFile(path, "old");
  {
    TAtomicFileStream stream(path);
    stream.WriteBuffer("partial", 7);
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(EntryCount(), 1u);
  // A target that did not exist is not created either.
  { TAtomicFileStream stream(PathOf("new.lng")); }
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(StreamsTest, AtomicFileCreatesANewTarget) {
  const std::string path = PathOf("new.lng");
  {
    TAtomicFileStream stream(path);
    stream.WriteBuffer("x", 1);
    stream.Commit();
  }
  EXPECT_EQ(ReadFile(path), "x");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(StreamsTest, AtomicFileRefusesAHeldTarget) {
  const std::string path = PathOf("held.lng");
  WriteFile(path, "old");
  TFileStream holder(path, TFileMode::OpenRead);
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TAtomicFileStream{path}; }),
            "Cannot create file " + path);
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(EntryCount(), 1u);
}

}  // namespace
}  // namespace vessa
