// Programs that read a language file while another saves it, as a build running lngtool
// under ninja -j2 and a program starting during a save do: no reader may fail, and every
// reader gets the old file or the new one, never a mix. And threads that read one loaded
// file at once, whose first reads of a component file its paths.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa {
namespace {

constexpr int kSaves = 300;

// One version of the file: `count` entries whose strings all name the version, so a file
// put together from two versions shows.
void FillVersion(TvLangFileEdit& file, char version, int count) {
  for (int i = 1; i <= count; ++i) {
    file.AddPropStr(static_cast<std::uint16_t>(i), "Form1",
                    "Label" + std::to_string(i) + ".Caption",
                    std::string(static_cast<std::size_t>(i % 50 + 1), version), 0);
  }
}

// 0 when the file read is one whole version, else what was wrong.
int CheckOneVersion(const std::string& path) {
  try {
    TvLangFile file(path, TvLangFile::NoLoad);
    file.Load();
    if (file.IdentCount() != 10 && file.IdentCount() != 2000) return 2;
    const char version = file.IdentCount() == 10 ? 'a' : 'b';
    for (int i = 0; i < file.IdentCount(); ++i) {
      const std::string& str = file.Idents(i).Str;
      if (str.empty() || str.find_first_not_of(version) != std::string::npos) return 3;
    }
    return 0;
  } catch (...) {
    return 1;
  }
}

bool Finished(int saverGone) {
  pollfd poll{saverGone, POLLIN, 0};
  return ::poll(&poll, 1, 0) == 1;
}

TEST(ConcurrentAccessTest, ReadersBesideASaverNeverFailAndSeeWholeFiles) {
  test::TTemporaryDirectory dir{"vessa-concurrent"};
  const std::string path = dir.File("english.lng");
  TvLangFileEdit small(path, TvLangFile::NoLoad);
  TvLangFileEdit large(path, TvLangFile::NoLoad);
  FillVersion(small, 'a', 10);
  FillVersion(large, 'b', 2000);
  small.Save();

  // The saver holds the writing end of a pipe; readers read until it is gone.
  int gone[2];
  ASSERT_EQ(::pipe(gone), 0);
  const pid_t saver = ::fork();
  ASSERT_NE(saver, -1);
  if (saver == 0) {
    ::close(gone[0]);
    try {
      for (int i = 0; i < kSaves; ++i) (i % 2 == 0 ? large : small).Save();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(gone[1]);
  pid_t readers[2];
  for (pid_t& reader : readers) {
    reader = ::fork();
    ASSERT_NE(reader, -1);
    if (reader == 0) {
      int loads = 0;
      while (!Finished(gone[0]) || loads == 0) {
        if (const int fault = CheckOneVersion(path); fault != 0) ::_exit(fault);
        ++loads;
      }
      ::_exit(0);
    }
  }
  ::close(gone[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(saver, &status, 0), saver);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saver failed";
  for (const pid_t reader : readers) {
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a read failed, 2 or 3: a file mixed two versions";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ConcurrentAccessTest, ThreadsFirstReadingALoadedFileAllSeeEveryPath) {
  TvLangFileEdit source("/d/x.lng", TvLangFile::NoLoad);
  for (int form = 0; form < 8; ++form) {
    for (int i = 1; i <= 300; ++i) {
      source.AddPropStr(static_cast<std::uint16_t>(form * 300 + i), "Form" + std::to_string(form),
                        "Label" + std::to_string(i) + ".Caption", "text", 0);
    }
  }
  TvLangFile file("/d/x.lng", TvLangFile::NoLoad);
  file.LoadFromBytes(source.SaveToBytes());
  const TvLangFile& shared = file;

  constexpr int kThreads = 4;
  std::latch start(kThreads);
  std::vector<int> found(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int c = 0; c < shared.Props().Comps().Count(); ++c) {
        const TvPropList& list = shared.Props().PropList(c);
        for (int p = 0; p < list.Count(); ++p) {
          if (list.IndexOf(list.Strings(p)) == p && shared.FindIdent(list.Idents(p)) >= 0 &&
              list.IdentOf(list.Strings(p)) == list.Idents(p)) {
            ++found[static_cast<std::size_t>(t)];
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int count : found) EXPECT_EQ(count, 8 * 300);
}

}  // namespace
}  // namespace vessa
