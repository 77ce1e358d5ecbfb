// Every file lngtool writes goes through one save. A write, a flush or a rename that fails at
// any call, or a disk that fills up, must leave the previous file byte for byte, no
// temporary file beside it, a non-zero exit and a message that names the file and the
// system's reason; a signal in the middle of a save must leave no temporary file either.
// The failures come from tests/support/SyscallFaults.cpp, loaded with LD_PRELOAD.

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>

#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

namespace fs = std::filesystem;

const std::string kPrevious = "the previous file\n";

// One kind of output and the command that writes it to `output`.
struct TWriter {
  const char* Command;
  const char* Output;
};

const TWriter kWriters[] = {
    {"build", "out.lng"},
    {"import-po", "imported.lng"},
    {"export", "out.json"},
    {"export-po", "out.po"},
};

struct TFault {
  const char* Call;
  int Error;
};

const TFault kFaults[] = {
    {"write", ENOSPC},
    {"write", EIO},
    {"fsync", EIO},
    {"rename", EIO},
};

class SaveFaultTest : public TToolTest {
 protected:
  void SetUp() override {
    WriteLang("english.lng", FillSample);
    ASSERT_EQ(Run({"export", File("english.lng"), "-o", File("english.json")}).Code, 0);
    ASSERT_EQ(Run({"export-po", File("english.lng"), "-o", File("english.po")}).Code, 0);
    FInputs = Entries();
  }

  std::vector<std::string> Args(const TWriter& writer, const std::string& output) const {
    const std::string command = writer.Command;
    if (command == "build") return {"build", File("english.json"), "-o", output};
    if (command == "import-po") {
      return {"import-po", File("english.lng"), File("english.po"), "-o", output};
    }
    return {command, File("english.lng"), "-o", output};
  }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(File(""))) {
      const std::string name = entry.path().filename().string();
      if (name != ".out" && name != ".err" && name != ".fault") names.insert(name);
    }
    return names;
  }

  // The files there should be: the inputs and the output.
  std::set<std::string> Expected(const TWriter& writer) const {
    std::set<std::string> names = FInputs;
    names.insert(writer.Output);
    return names;
  }

  std::vector<std::string> FaultEnvironment(const std::string& call, int at,
                                            const std::string& extra) const {
    // A build with AddressSanitizer wants its run time first; the preloaded library is
    // harmless before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"LD_PRELOAD=" SYSCALL_FAULTS_PATH,
            std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                "verify_asan_link_order=0",
            "VESSA_FAULT_CALL=" + call,
            "VESSA_FAULT_AT=" + std::to_string(at),
            "VESSA_FAULT_REPORT=" + File(".fault"),
            extra};
  }

  // Starts lngtool with `args` in a process of its own whose first flush waits forever, and
  // waits until it is there: its new file is written beside the target, not yet in place.
  pid_t StartSaveThatHangs(const std::vector<std::string>& args) const {
    std::string command = "exec env";
    for (const std::string& setting : FaultEnvironment("fsync", 1, "VESSA_FAULT_HANG=1")) {
      command += " " + ShellQuote(setting);
    }
    command += " " + ShellQuote(LNGTOOL_PATH);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " >/dev/null 2>&1";
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 1000 && !Exists(".fault"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(Exists(".fault")) << "the save never reached its flush";
    return child;
  }

  // Stops `child` with `signal` and gives whether it ended by that signal.
  static bool Stop(pid_t child, int signal) {
    ::kill(child, signal);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == signal;
  }

  std::set<std::string> FInputs;
};

TEST_F(SaveFaultTest, AFailureAtAnyCallKeepsThePreviousFileAndNamesIt) {
  for (const TWriter& writer : kWriters) {
    const std::string output = File(writer.Output);
    for (const TFault& fault : kFaults) {
      for (int at = 1;; ++at) {
        ASSERT_LT(at, 10) << "the fault never stops striking";
        const std::string context = std::string(writer.Command) + ", " + fault.Call + " " +
                                    std::to_string(at) + " failing with " +
                                    std::strerror(fault.Error);
        Write(writer.Output, kPrevious);
        fs::remove(File(".fault"));
        const TRun run = Run(
            Args(writer, output),
            FaultEnvironment(fault.Call, at, "VESSA_FAULT_ERRNO=" + std::to_string(fault.Error)));
        EXPECT_EQ(Entries(), Expected(writer)) << context;
        if (!Exists(".fault")) {
          // Fewer calls than `at`: the save went through untouched.
          EXPECT_EQ(run.Code, 0) << context << "\n" << run.Err;
          EXPECT_NE(Read(writer.Output), Bytes(kPrevious)) << context;
          EXPECT_GT(at, 1) << context << ": the call never happened";
          break;
        }
        EXPECT_EQ(run.Code, 2) << context;
        EXPECT_NE(run.Err.find("Stream write error: " + output + ": " + std::strerror(fault.Error)),
                  std::string::npos)
            << context << "\n"
            << run.Err;
        // Once the rename is done only the directory's flush can fail: the new file stands,
        // but the failure to make it durable is still reported.
        if (ReadText(File(".fault")) == "directory") {
          EXPECT_NE(Read(writer.Output), Bytes(kPrevious)) << context;
        } else {
          EXPECT_EQ(Read(writer.Output), Bytes(kPrevious)) << context;
        }
      }
    }
    fs::remove(output);
  }
}

// A full disk, for real: a small file system in a mount namespace of its own, filled up
// before lngtool writes to it. Skipped where the system allows no such namespace.
TEST_F(SaveFaultTest, AFullFileSystemKeepsThePreviousFile) {
  for (const TWriter& writer : kWriters) {
    const std::string disk = File("disk");
    const std::string kept = File("kept");
    fs::create_directory(disk);
    fs::create_directory(kept);
    Write("previous", kPrevious);
    // Inside the namespace: mount, put the previous file there, fill the rest, save, and
    // copy what the small disk holds out before the namespace and its mount go.
    const std::string script = R"(set -e
mount -t tmpfs -o size=64k vessa-full "$DISK"
cp "$PREVIOUS" "$DISK/$OUTPUT"
dd if=/dev/zero of="$DISK/filler" bs=4096 2>/dev/null || true
set +e
"$@"
echo $? >"$CODE"
rm -f "$DISK/filler"
cp -a "$DISK/." "$KEPT/")";
    std::string command = "env CODE=" + ShellQuote(File("code")) + " DISK=" + ShellQuote(disk) +
                          " KEPT=" + ShellQuote(kept) +
                          " PREVIOUS=" + ShellQuote(File("previous")) + " OUTPUT=" + writer.Output +
                          " unshare --map-root-user --mount sh -c " + ShellQuote(script) + " sh " +
                          ShellQuote(LNGTOOL_PATH);
    for (const std::string& arg : Args(writer, disk + "/" + writer.Output)) {
      command += " " + ShellQuote(arg);
    }
    command += " >" + ShellQuote(File(".out")) + " 2>" + ShellQuote(File(".err"));
    [[maybe_unused]] const int status = std::system(command.c_str());
    if (!Exists("code")) GTEST_SKIP() << "no mount namespace here: " << ReadText(File(".err"));
    const std::string context = writer.Command;
    EXPECT_EQ(ReadText(File("code")), "2\n") << context;
    EXPECT_NE(ReadText(File(".err"))
                  .find("Stream write error: " + disk + "/" + writer.Output +
                        ": No space left on device"),
              std::string::npos)
        << context << ": " << ReadText(File(".err"));
    EXPECT_EQ(Read("kept/" + std::string(writer.Output)), Bytes(kPrevious)) << context;
    EXPECT_EQ(std::distance(fs::directory_iterator(kept), {}), 1) << context;
    fs::remove_all(disk);
    fs::remove_all(kept);
    fs::remove(File("code"));
    fs::remove(File("previous"));
  }
}

// lngtool stopped by a signal while its save waits in the flush: the temporary file goes, the
// previous file stays, and the program ends by that signal.
TEST_F(SaveFaultTest, ASignalInTheMiddleOfASaveLeavesNoTemporaryFile) {
  const TWriter& writer = kWriters[0];
  for (const int signal : {SIGTERM, SIGINT}) {
    Write(writer.Output, kPrevious);
    fs::remove(File(".fault"));
    const pid_t child = StartSaveThatHangs(Args(writer, File(writer.Output)));
    EXPECT_EQ(Entries().size(), Expected(writer).size() + 1) << "no temporary file to remove";
    EXPECT_TRUE(Stop(child, signal)) << "signal " << signal;
    EXPECT_EQ(Entries(), Expected(writer)) << "signal " << signal;
    EXPECT_EQ(Read(writer.Output), Bytes(kPrevious));
  }
}

// Killed outright, lngtool cannot remove its new file; the next save of the same file does,
// while a save under way beside it keeps its own.
TEST_F(SaveFaultTest, TheNextSaveRemovesTheFileOfAKilledSave) {
  for (const TWriter& writer : kWriters) {
    const std::string context = writer.Command;
    Write(writer.Output, kPrevious);
    fs::remove(File(".fault"));
    const pid_t killed = StartSaveThatHangs(Args(writer, File(writer.Output)));
    EXPECT_TRUE(Stop(killed, SIGKILL)) << context;
    const std::set<std::string> left = Entries();
    ASSERT_EQ(left.size(), Expected(writer).size() + 1) << context << ": nothing left behind";
    EXPECT_EQ(Read(writer.Output), Bytes(kPrevious)) << context;
    fs::remove(File(".fault"));
    const pid_t running = StartSaveThatHangs(Args(writer, File(writer.Output)));
    EXPECT_EQ(Entries().size(), left.size() + 1) << context;
    const TRun run = Run(Args(writer, File(writer.Output)));
    EXPECT_EQ(run.Code, 0) << context << ": " << run.Err;
    // Only the running save's file is beside the output now.
    EXPECT_EQ(Entries().size(), Expected(writer).size() + 1) << context;
    EXPECT_TRUE(Stop(running, SIGTERM)) << context;
    EXPECT_EQ(Entries(), Expected(writer)) << context;
    EXPECT_NE(Read(writer.Output), Bytes(kPrevious)) << context;
    fs::remove(File(writer.Output));
  }
}

// A capture stopped in its save, by any signal, leaves the language as it was: no new file
// for a language that had none, the old one byte for byte for one that had one.
TEST_F(SaveFaultTest, AStoppedCaptureLeavesTheLanguageAsItWas) {
  Write("main.vfm", std::string("object Form1: TForm1\n  Caption = \"Demo\"\n"
                                "  object Vessa1: TVessa\n  end\nend\n"));
  const TBytes english = Read("english.lng");
  for (const char* lang : {"german", "english"}) {
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
      const std::string context = std::string(lang) + ", signal " + std::to_string(signal);
      fs::remove(File(".fault"));
      const pid_t child =
          StartSaveThatHangs({"capture", "--lang", lang, "--dir", File(""), File("main.vfm")});
      EXPECT_TRUE(Stop(child, signal)) << context;
      EXPECT_FALSE(Exists("german.lng")) << context;
      EXPECT_EQ(Read("english.lng"), english) << context;
    }
  }
  // The files the killed captures left go with the next capture of each language.
  for (const char* lang : {"german", "english"}) {
    const TRun run = Run({"capture", "--lang", lang, "--dir", File(""), File("main.vfm")});
    EXPECT_EQ(run.Code, 0) << run.Err;
  }
  std::set<std::string> expected = FInputs;
  expected.insert({"main.vfm", "german.lng"});
  EXPECT_EQ(Entries(), expected);
}

}  // namespace
}  // namespace vessa::lngtool::test
