/*
 * Exercises TFileStream, TMemoryStream and TAtomicFileStream on real files in a fresh temporary
 * directory. It covers reading, writing and seeking, the wording of every refusal, and the rule
 * that readers share a file which an exclusive opener cannot have, within one process and across
 * processes. An atomic stream writes a temporary file beside its target that only Commit puts in
 * place, through symbolic links and keeping mode and owner. Leftover temporaries must go when a
 * signal stops a save, or at the next save after a kill. Child processes are forked and kept in
 * step through pipes, and EntryCount proves that nothing is left behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Streams.h"
#include "platform/runtime/UnfinishedFiles.h"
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
  // Counting the directory's entries is how the tests prove that no temporary file remains.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(FDirectory.Path()), {}));
  }

  test::TTemporaryDirectory FDirectory{"vessa-streams"};
};

// Only an exception of type E is caught and its message returned. Any other type escapes to the
// test, and no exception at all gives "nothing raised".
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
    // Each side closes the pipe ends it does not use. Only then does the parent's close of the
    // release pipe give the child end-of-file, and a dead child give the parent end-of-file.
    if (FChild == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      char status = 'n';
      // 'y' is written only after the open succeeded; on failure the 'n' tells the parent that
      // nothing is held. The child then blocks on the release pipe until the parent closes it. The
      // stream is closed as its scope ends, and _exit skips the handlers copied from the parent.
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
    // The write end stays open for the holder's whole life, and the child holds the file until it
    // is closed.
    FRelease = release[1];
    char status = 'n';
    // A child that ended before writing makes read return 0, so Held is false rather than the
    // parent waiting forever.
    FHeld = ::read(ready[0], &status, 1) == 1 && status == 'y';
    ::close(ready[0]);
  }
  // The release pipe is closed before waiting, otherwise the child would never leave its read and
  // waitpid would block.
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

// Writing "WORLD" at position 6 overwrites in place, so the size stays 11. At the end, Read
// returns 0 while ReadBuffer throws. Writing to a stream opened for reading fails in the system
// call, whose error text the message carries.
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
  EXPECT_EQ(MessageOf<EWriteError>([&] { stream.WriteBuffer("x", 1); }),
            "Stream write error: " + path + ": Bad file descriptor");
}

// The message of each of `opens`, or "nothing raised", each run in a child process without
// root's right to write anywhere: as nobody when the test runs as root.
std::vector<std::string> MessagesAsUser(const std::vector<std::function<void()>>& opens) {
  int results[2];
  if (::pipe(results) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(results[0]);
    // The group is changed before the user, because once the uid is no longer root setgid would
    // fail. Exit code 10 sends no messages, which the caller's count check reports.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    for (const auto& open : opens) {
      // Each message ends in a newline, so the parent can split the pipe's stream back into one
      // message per action.
      std::string message = "nothing raised";
      try {
        open();
      } catch (const Exception& e) {
        message = e.Message();
      }
      message += "\n";
      [[maybe_unused]] auto n = ::write(results[1], message.data(), message.size());
    }
    ::_exit(0);
  }
  ::close(results[1]);
  std::string text;
  char buffer[4096];
  // End-of-file comes only when the child has exited, since the parent closed its own copy of the
  // write end.
  for (ssize_t n; (n = ::read(results[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(results[0]);
  ::waitpid(child, nullptr, 0);
  std::vector<std::string> messages;
  // Only text up to a newline counts, so a child that died mid-message yields fewer messages.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    messages.push_back(text.substr(start, end - start));
  }
  return messages;
}

// Every refusal names the file and says why, in the system's words or by what the file is.
TEST_F(StreamsTest, RefusalsToOpenOrCreateSayWhy) {
  // The user that tries must reach the directory; only "locked" is closed to it.
  ASSERT_EQ(::chmod(FDirectory.Path().c_str(), 0755), 0);
  fs::create_directory(PathOf("locked"));
  ASSERT_EQ(::chmod(PathOf("locked").c_str(), 0555), 0);
  WriteFile(PathOf("readonly.lng"), "kept");
  ASSERT_EQ(::chmod(PathOf("readonly.lng").c_str(), 0444), 0);
  WriteFile(PathOf("existing.lng"), "kept");
  ASSERT_EQ(::mkfifo(PathOf("pipe.lng").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(PathOf("pipe.lng").c_str(), 0666), 0);  // writable whatever the mask
  // Each closure builds a temporary stream that is destroyed at once. It captures only the name,
  // so PathOf runs in the child.
  const auto open = [&](const char* name, TFileMode mode) {
    return [this, name, mode] { TFileStream(PathOf(name), mode); };
  };
  // The atomic stream is never committed, so any temporary it made must go when it is destroyed.
  const auto save = [&](const char* name) {
    return [this, name] { TAtomicFileStream{PathOf(name)}; };
  };
  const struct {
    std::function<void()> Open;
    std::string Message;
  } cases[] = {
      {open("missing.lng", TFileMode::OpenRead),
       "Cannot open file " + PathOf("missing.lng") + ": No such file or directory"},
      {open("no/dir.lng", TFileMode::Create),
       "Cannot create file " + PathOf("no/dir.lng") + ": No such file or directory"},
      {open("existing.lng", TFileMode::CreateNew),
       "Cannot create file " + PathOf("existing.lng") + ": File exists"},
      {open("readonly.lng", TFileMode::OpenReadWrite),
       "Cannot open file " + PathOf("readonly.lng") + ": Permission denied"},
      // Opened for writing, a pipe would make the stream its own writer: refused at once.
      {open("pipe.lng", TFileMode::OpenReadWrite),
       "Cannot open file " + PathOf("pipe.lng") + ": not a regular file"},
      {open("pipe.lng", TFileMode::Create),
       "Cannot create file " + PathOf("pipe.lng") + ": not a regular file"},
      {save("no/dir.lng"),
       "Cannot create file " + PathOf("no/dir.lng") + ": No such file or directory"},
      {save("locked/new.lng"),
       "Cannot create file " + PathOf("locked/new.lng") + ": Permission denied"},
      {save("readonly.lng"),
       "Cannot create file " + PathOf("readonly.lng") + ": Permission denied"},
  };
  std::vector<std::function<void()>> opens;
  for (const auto& c : cases) opens.push_back(c.Open);
  const std::vector<std::string> messages = MessagesAsUser(opens);
  // A child that could not drop root sent nothing, so the count is zero.
  ASSERT_EQ(messages.size(), std::size(cases)) << "the child could not become nobody";
  for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i], cases[i].Message);
  // The failed opens and saves left the files as they were, and no temporary anywhere. The four
  // entries are locked, readonly.lng, existing.lng and pipe.lng.
  EXPECT_EQ(ReadFile(PathOf("readonly.lng")), "kept");
  EXPECT_EQ(ReadFile(PathOf("existing.lng")), "kept");
  EXPECT_TRUE(fs::is_empty(PathOf("locked")));
  EXPECT_EQ(EntryCount(), 4u);
}

// Two readers coexist. While one is open, OpenReadWrite and Create are refused, and Create must
// not empty the file first. Once the reader is gone, an editor holds the file against readers.
TEST_F(StreamsTest, ReadersShareAFileThatExclusiveOpenersCannotHave) {
  const std::string path = PathOf("held.lng");
  WriteFile(path, "content");
  {
    TFileStream first(path, TFileMode::OpenRead);
    EXPECT_EQ(TFileStream(path, TFileMode::OpenRead).ReadToEnd().size(), 7u);
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(path, TFileMode::OpenReadWrite); }),
              "Cannot open file " + path + ": held open by another program");
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream(path, TFileMode::Create); }),
              "Cannot create file " + path + ": held open by another program");
    EXPECT_EQ(ReadFile(path), "content");
  }
  TFileStream editor(path, TFileMode::OpenReadWrite);
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(path, TFileMode::OpenRead); }),
            "Cannot open file " + path + ": held open by another program");
}

TEST_F(StreamsTest, ReadersSayWhatTheyCannotRead) {
  const std::string directory = PathOf("folder.lng");
  fs::create_directory(directory);
  // A directory fails with the system's own error, while a character device is refused by its
  // kind.
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(directory, TFileMode::OpenRead); }),
            "Cannot open file " + directory + ": Is a directory");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream("/dev/zero", TFileMode::OpenRead); }),
            "Cannot open file /dev/zero: not a regular file");
  // The open of /proc/self/mem succeeds and the read fails, so the message is the read error with
  // the system's text.
  EXPECT_EQ(MessageOf<EReadError>(
                [&] { TFileStream("/proc/self/mem", TFileMode::OpenRead).ReadToEnd(); }),
            "Stream read error: /proc/self/mem: Input/output error");
  // A file whose size the system does not know is still read whole.
  const auto status = TFileStream("/proc/self/status", TFileMode::OpenRead).ReadToEnd();
  EXPECT_NE(std::string(status.begin(), status.end()).find("Pid:"), std::string::npos);
}

// The holder is another process, so the refusal cannot rest on this process's own records of open
// streams. Every mode, and an atomic save, is refused and the content is kept.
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

// CreateNew fails on an existing file and leaves it untouched, while Create truncates a file that
// nobody holds.
TEST_F(StreamsTest, CreateNewNeverTouchesAnExistingFileButCreateEmptiesAFreeOne) {
  const std::string path = PathOf("existing.lng");
  WriteFile(path, "content");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream(path, TFileMode::CreateNew); }),
            "Cannot create file " + path + ": File exists");
  EXPECT_EQ(ReadFile(path), "content");
  { TFileStream emptied(path, TFileMode::Create); }
  EXPECT_EQ(ReadFile(path), "");
}

// Writing at position 5 of a 3-byte stream fills bytes 3 and 4 with zeros. Reads at or past the
// end return 0. Seeking 7 back from the end of 6 bytes would give a negative position and throws.
// Clear resets both size and position.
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

// The target keeps its old content until Commit. Afterwards a single entry shows that the
// temporary became the target rather than staying beside it.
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

// Without Commit, the destructor removes the temporary and leaves the target as it was.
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

// An exclusive holder in the same process blocks the save before anything is written, so no
// temporary appears.
TEST_F(StreamsTest, AtomicFileRefusesATargetHeldExclusively) {
  const std::string path = PathOf("held.lng");
  WriteFile(path, "old");
  TFileStream holder(path, TFileMode::OpenReadWrite);
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TAtomicFileStream{path}; }),
            "Cannot create file " + path + ": held open by another program");
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(EntryCount(), 1u);
}

// The reader opened the old file before the save and still reads all of it afterwards. So the save
// must not rewrite the bytes that the reader's open file refers to.
TEST_F(StreamsTest, AReaderKeepsTheWholeOldFileWhileASaveReplacesIt) {
  const std::string path = PathOf("english.lng");
  WriteFile(path, "old content");
  TFileStream reader(path, TFileMode::OpenRead);
  {
    TAtomicFileStream stream(path);
    stream.WriteBuffer("new", 3);
    stream.Commit();
  }
  const auto bytes = reader.ReadToEnd();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old content");
  EXPECT_EQ(ReadFile(path), "new");
}

// "relative.lng" resolves against its own directory, and "chain.lng" needs two steps. Each save
// replaces share/english.lng and keeps both links as links. The three entries are share and the
// two links, and share holds only the target.
TEST_F(StreamsTest, AtomicFileSavesThroughSymbolicLinksToTheirTarget) {
  fs::create_directory(PathOf("share"));
  WriteFile(PathOf("share/english.lng"), "old");
  fs::create_symlink("share/english.lng", PathOf("relative.lng"));
  fs::create_symlink(PathOf("relative.lng"), PathOf("chain.lng"));
  for (const std::string name : {"relative.lng", "chain.lng"}) {
    TAtomicFileStream stream(PathOf(name));
    stream.WriteBuffer(name.data(), static_cast<std::int64_t>(name.size()));
    stream.Commit();
    EXPECT_EQ(ReadFile(PathOf("share/english.lng")), name);
  }
  EXPECT_TRUE(fs::is_symlink(PathOf("relative.lng")));
  EXPECT_TRUE(fs::is_symlink(PathOf("chain.lng")));
  EXPECT_EQ(EntryCount(), 3u);
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("share")), {}), 1);
  // A link to a file that does not exist yet creates it.
  fs::create_symlink("share/new.lng", PathOf("dangling.lng"));
  {
    TAtomicFileStream stream(PathOf("dangling.lng"));
    stream.Commit();
  }
  EXPECT_TRUE(fs::is_regular_file(PathOf("share/new.lng")));
}

// A directory, a pipe and a link to a pipe are all refused before any temporary is made. The pipe
// and the directory keep their kind.
TEST_F(StreamsTest, AtomicFileRefusesToReplaceWhatIsNoRegularFile) {
  fs::create_directory(PathOf("folder.lng"));
  ASSERT_EQ(::mkfifo(PathOf("pipe.lng").c_str(), 0644), 0);
  fs::create_symlink(PathOf("pipe.lng"), PathOf("to-pipe.lng"));
  for (const std::string name : {"folder.lng", "pipe.lng", "to-pipe.lng"}) {
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TAtomicFileStream{PathOf(name)}; }),
              "Cannot create file " + PathOf(name) + ": not a regular file");
  }
  EXPECT_EQ(fs::status(PathOf("pipe.lng")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(PathOf("folder.lng")));
  EXPECT_EQ(EntryCount(), 3u);
}

// The replaced file must have the old file's mode 0640, and when root, its owner 1234 and group
// 5678.
TEST_F(StreamsTest, AtomicFileKeepsModeOwnerAndGroup) {
  const std::string path = PathOf("private.lng");
  WriteFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Only root may give a file to somebody else; others check the mode alone.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  }
  {
    TAtomicFileStream stream(path);
    stream.WriteBuffer("new", 3);
    stream.Commit();
  }
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // Masking with 07777 drops the file-type bits and keeps the permissions, setuid, setgid and
  // sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
  }
  EXPECT_EQ(ReadFile(path), "new");
}

// A save stopped by a signal: the child remembers its unfinished file as lngtool does, writes,
// tells the parent and waits to be stopped.
TEST_F(StreamsTest, AnUnfinishedSaveIsRemovedWhenASignalStopsTheProgram) {
  // The child sets up the signal handling before it starts the save, so its temporary file is
  // known to the handler. The parent waits for 'y', so the file surely exists when the signal is
  // sent.
  const std::string path = PathOf("english.lng");
  WriteFile(path, "old");
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        RemoveUnfinishedFilesOnSignals();
        TAtomicFileStream stream(path);
        stream.WriteBuffer("partial", 7);
        [[maybe_unused]] auto n = ::write(ready[1], "y", 1);
        // Only the signal ends this loop; a failure before it exits with code 1 rather than
        // running the parent's test code.
        for (;;) ::pause();
      } catch (...) {
        ::_exit(1);
      }
    }
    ::close(ready[1]);
    char status = 'n';
    ASSERT_EQ(::read(ready[0], &status, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(EntryCount(), 2u);  // the unfinished file beside the old one
    ::kill(child, signal);
    int how = 0;
    ASSERT_EQ(::waitpid(child, &how, 0), child);
    // The handler removes the file, and the process must still end by the same signal rather than
    // exit normally.
    EXPECT_TRUE(WIFSIGNALED(how) && WTERMSIG(how) == signal) << "signal " << signal;
    EXPECT_EQ(EntryCount(), 1u) << "signal " << signal;
    EXPECT_EQ(ReadFile(path), "old");
  }
}

// A process that begins a save of `path` and waits in the middle of it until it is killed.
pid_t StartSaveThatWaits(const std::string& path) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      TAtomicFileStream stream(path);
      stream.WriteBuffer("partial", 7);
      [[maybe_unused]] auto n = ::write(ready[1], "y", 1);
      for (;;) ::pause();
    } catch (...) {
      ::_exit(1);
    }
  }
  ::close(ready[1]);
  char status = 'n';
  [[maybe_unused]] auto n = ::read(ready[0], &status, 1);
  ::close(ready[0]);
  return child;
}

// SIGKILL cannot be caught, so the child gets no chance to remove anything. waitpid reaps it.
void Kill(pid_t child) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

// A process id that no process has: a child's that has ended.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A save killed outright cannot clean up: the next save of the same target removes what it
// left, and nothing else: not a save under way in another process, not a file that some
// process holds, not another target's file, not a name of another shape.
TEST_F(StreamsTest, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
  const std::string path = PathOf("english.lng");
  WriteFile(path, "old");
  Kill(StartSaveThatWaits(path));
  ASSERT_EQ(EntryCount(), 2u) << "the killed save left nothing to remove";
  const std::string gone = std::to_string(GonePid());
  // The killed save's file has the form target, ".vessa-", process id, '-' and six characters. The
  // kept names test each condition for removal: locked, another target, five or dashed characters,
  // no process id, a live process.
  const std::vector<std::string> kept = {
      "english.lng.vessa-" + gone + "-Held01",                        // held by a lock below
      "german.lng.vessa-" + gone + "-Other1",                         // another target's
      "english.lng.vessa-" + gone + "-Short",                         // not the pattern's shape
      "english.lng.vessa-" + gone + "-abc-12",                        // nor this
      "english.lng.vessa-notes",                                      // a name of the user's
      "english.lng.vessa-" + std::to_string(::getpid()) + "-Mine01",  // this process's own
  };
  for (const std::string& name : kept) WriteFile(PathOf(name), "x");
  // An exclusive flock marks the file as in use, and the cleanup must leave it alone even though
  // its process id is dead.
  const int holder = ::open(PathOf(kept[0]).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // A second save is running in a live process, so its temporary must survive the cleanup.
  const pid_t running = StartSaveThatWaits(path);
  const auto save = [&](const char* content) {
    TAtomicFileStream stream(path);
    stream.WriteBuffer(content, static_cast<std::int64_t>(std::strlen(content)));
    stream.Commit();
  };
  save("new");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(FDirectory.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // The target, the files kept and the running save's file.
  EXPECT_EQ(names.size(), kept.size() + 2) << ::testing::PrintToString(names);
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(PathOf(name))) << name;
  EXPECT_EQ(ReadFile(path), "new");
  // Killed in turn, the running save's file goes with the next save.
  Kill(running);
  // Its process is now dead, so this save removes the running save's file, leaving the kept files
  // and the target.
  save("newer");
  EXPECT_EQ(EntryCount(), kept.size() + 1);
  ::close(holder);
}

}  // namespace
}  // namespace vessa
