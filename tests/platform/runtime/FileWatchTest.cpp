/*
 * Tests TFileWatch and the handle loop registry. Each watch test uses a temporary folder holding
 * english.lng and arms a watch whose callback counts reports. It acts on the folder, then runs
 * ready handles with RunReadyHandles. Only a new file arriving under the watched name counts,
 * whether by rename or by a write that has been closed. Further tests cover a file that appears
 * later, a symbolic link followed to its target's folder, a missing folder, and inotify handle
 * counts. The last test covers a loop attached after handles already exist.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/FileWatch.h"
#include "platform/runtime/WatchedHandle.h"
#include "tests/support/InotifyHandles.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa {
namespace {

namespace fs = std::filesystem;

// Creates or truncates the file. The temporary stream closes it at the end of the statement, which
// completes the write.
void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// A folder holding english.lng, and a watch on that file that counts its reports.
class FileWatchTest : public ::testing::Test {
 protected:
  // Each test starts with the watched file present and holding "old".
  FileWatchTest() { WriteFile(Watched(), "old"); }

  fs::path Watched() const { return FFolder.Path() / "english.lng"; }
  fs::path Beside(const std::string& name) const { return FFolder.Path() / name; }

  test::TTemporaryDirectory FFolder{"vessa-watch"};
  int FReports = 0;
};

// What may happen in the folder, and whether the watch tells of it: only a whole new file
// under the watched name.
TEST_F(FileWatchTest, OnlyAWholeNewFileUnderItsNameIsReported) {
  struct TCase {
    const char* What;
    std::function<void()> Act;
    int Reports;
  };
  const std::vector<TCase> cases = {
      {"a file renamed onto the name, as a save does",
       [this] {
         // A save writes a temporary name beside the target and renames it onto the target; the
         // rename is what gets reported.
         WriteFile(Beside("english.lng.vessa-1-aBcDeF"), "new");
         fs::rename(Beside("english.lng.vessa-1-aBcDeF"), Watched());
       },
       1},
      {"the file written in place and closed", [this] { WriteFile(Watched(), "new"); }, 1},
      {"the file open for writing, half written",
       [this] {
         // The file is held open with a partial write, which must not be reported yet. The
         // expected single report comes only after close.
         const int fd = ::open(Watched().c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "ne", 2), 2);
         EXPECT_EQ(RunReadyHandles(), 0) << "reported while still open";
         ::close(fd);
       },
       1},
      {"a save's temporary file written beside it",
       [this] { WriteFile(Beside("english.lng.vessa-1-aBcDeF"), "new"); }, 0},
      {"another file saved",
       [this] {
         // A save of a different file in the same folder must not trigger this watch.
         WriteFile(Beside("russian.lng.vessa-1-aBcDeF"), "new");
         fs::rename(Beside("russian.lng.vessa-1-aBcDeF"), Beside("russian.lng"));
       },
       0},
      {"the file deleted", [this] { fs::remove(Watched()); }, 0},
      {"the file renamed away", [this] { fs::rename(Watched(), Beside("english.old")); }, 0},
      {"the file read", [this] { std::ifstream(Watched()).get(); }, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Every case restores the file and builds a fresh watch, so events from one case cannot reach
    // the next.
    WriteFile(Watched(), "old");
    FReports = 0;
    TFileWatch watch(Watched().string(), [this] { ++FReports; });
    c.Act();
    // The second call returning zero shows that this first call consumed every pending event.
    RunReadyHandles();
    EXPECT_EQ(FReports, c.Reports);
    // Whatever was waiting has been read: nothing is reported twice.
    EXPECT_EQ(RunReadyHandles(), 0);
    EXPECT_EQ(FReports, c.Reports);
  }
}

TEST_F(FileWatchTest, FileThatComesLaterIsReported) {
  // The file is missing when the watch is armed, so the report can only come from the folder
  // seeing the new name arrive.
  fs::remove(Watched());
  TFileWatch watch(Watched().string(), [this] { ++FReports; });
  WriteFile(Beside("english.lng.vessa-1-aBcDeF"), "new");
  fs::rename(Beside("english.lng.vessa-1-aBcDeF"), Watched());
  RunReadyHandles();
  EXPECT_EQ(FReports, 1);
}

// A save through a symbolic link replaces the link's target, in the target's folder.
TEST_F(FileWatchTest, LinkIsFollowedToTheFileASaveReplaces) {
  test::TTemporaryDirectory elsewhere{"vessa-watch-target"};
  const fs::path target = elsewhere.Path() / "english.lng";
  WriteFile(target, "old");
  fs::remove(Watched());
  // english.lng becomes a link into another folder. Path still returns the name as given, while
  // the rename in the target's folder is what gets reported.
  fs::create_symlink(target, Watched());
  TFileWatch watch(Watched().string(), [this] { ++FReports; });
  EXPECT_EQ(watch.Path(), Watched().string());

  WriteFile(elsewhere.Path() / "english.lng.vessa-1-aBcDeF", "new");
  fs::rename(elsewhere.Path() / "english.lng.vessa-1-aBcDeF", target);
  RunReadyHandles();
  EXPECT_EQ(FReports, 1);
}

TEST_F(FileWatchTest, MissingFolderIsRefusedAndHoldsNothing) {
  // A constructor that fails must give back its inotify handle, so the count afterwards matches
  // this one.
  const int before = test::OpenInotifyHandles();
  const fs::path folder = Beside("gone");
  try {
    TFileWatch watch((folder / "english.lng").string(), [] {});
    ADD_FAILURE() << "a missing folder was watched";
  } catch (const EFileWatchError& error) {
    EXPECT_EQ(error.Message(),
              "Cannot watch folder " + folder.string() + ": No such file or directory");
  }
  EXPECT_EQ(test::OpenInotifyHandles(), before);
}

TEST_F(FileWatchTest, WatchHoldsOneHandleWhileItLives) {
  const int before = test::OpenInotifyHandles();
  {
    TFileWatch watch(Watched().string(), [] {});
    // A live watch holds exactly one inotify handle, and its destructor frees it.
    EXPECT_EQ(test::OpenInotifyHandles(), before + 1);
  }
  EXPECT_EQ(test::OpenInotifyHandles(), before);
}

// An event loop with its own way to wait: it is told of handles registered before it was
// attached and after, and of handles that go.
class TRecordingLoop : public THandleLoop {
 public:
  void HandleAdded(const TWatchedHandle& handle) override {
    // Logs "+" or "-" with the descriptor number, so the order of additions and removals can be
    // compared.
    Log.push_back("+" + std::to_string(handle.Handle()));
  }
  void HandleRemoved(const TWatchedHandle& handle) noexcept override {
    Log.push_back("-" + std::to_string(handle.Handle()));
  }
  std::vector<std::string> Log;
};

TEST(WatchedHandleTest, AttachedLoopLearnsOfEveryHandle) {
  int calls = 0;
  // Handle 101 exists before the loop is attached, so the loop learns of it at attach time.
  std::optional<TWatchedHandle> before(std::in_place, 101, [&] { ++calls; });
  TRecordingLoop loop;
  AttachHandleLoop(&loop);
  {
    TWatchedHandle after(102, [] {});
    before.reset();
  }
  // After detaching, handle 103 is not announced to the loop.
  AttachHandleLoop(nullptr);
  TWatchedHandle detached(103, [] {});
  // "-101" precedes "-102" because before is reset inside the block, before after goes out of
  // scope.
  EXPECT_EQ(loop.Log, (std::vector<std::string>{"+101", "+102", "-101", "-102"}));
  EXPECT_EQ(CurrentHandleLoop(), nullptr);
  // No callback ran, since nothing made the handles ready.
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vessa
