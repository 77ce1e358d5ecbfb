/*
 * Runs lngtool's command line through the shared tool fixture and checks only exit codes and the
 * text on stdout or stderr. Help for the tool and for each subcommand exits 0. Usage mistakes and
 * unreadable inputs exit 2 with a message naming the problem. Plain reads of a sample file exit 0.
 */
#include <sys/stat.h>

#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/LngTool.h"

namespace vessa::lngtool::test {
namespace {

using LngToolTest = TToolTest;

TEST_F(LngToolTest, HelpOnTheToolAndEverySubcommandExitsZero) {
  const TRun tool = Run({"--help"});
  EXPECT_EQ(tool.Code, 0);
  for (const char* name : {"dump", "export", "build", "export-po", "import-po", "check", "stats"}) {
    SCOPED_TRACE(name);
    // Each subcommand must be listed in the tool's own help as well as answer --help itself.
    EXPECT_NE(tool.Out.find(name), std::string::npos);
    const TRun sub = Run({name, "--help"});
    EXPECT_EQ(sub.Code, 0);
    EXPECT_NE(sub.Out.find("Usage: lngtool " + std::string(name)), std::string::npos);
  }
}

TEST_F(LngToolTest, UsageAndInputErrorsExitTwoWithAMessage) {
  const std::string good = WriteLang("good.lng", FillSample);
  Write("notlng.lng", std::string("XX and more"));
  // A FIFO exists at the path but is not a regular file, so the export case below must refuse it
  // as output.
  ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0644), 0);
  const struct {
    std::vector<std::string> Args;
    std::string Message;
  } cases[] = {
      {{}, "A subcommand is required"},
      {{"translate", "x"}, "arguments were not expected"},
      {{"dump"}, "file is required"},
      {{"export", good}, "--output is required"},
      {{"dump", good, "--bogus"}, "--bogus"},
      {{"dump", File("missing.lng")}, "Cannot open file " + File("missing.lng")},
      {{"dump", File("notlng.lng")}, "Not a language file or old version (1.1)"},
      {{"dump", good, "--codepage", "no-such-page"}, "unknown code page \"no-such-page\""},
      {{"build", File("missing.json"), "-o", File("x.lng")}, "Cannot open file"},
      {{"stats", good, File("missing.lng")}, "Cannot open file"},
      {{"dump", File("")}, "Cannot open file " + File("") + ": Is a directory"},
      {{"check", "/proc/self/mem"}, "Stream read error: /proc/self/mem: Input/output error"},
      {{"export", good, "-o", File("pipe")},
       "Cannot create file " + File("pipe") + ": not a regular file"},
  };
  // Each case only requires its message to appear somewhere in stderr; SCOPED_TRACE tells the
  // failing case apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Code, 2);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
  }
  // An input is never created or changed by reading it.
  EXPECT_FALSE(Exists("missing.lng"));
}

TEST_F(LngToolTest, FineRunsExitZero) {
  const std::string file = WriteLang("english.lng", FillSample);
  EXPECT_EQ(Run({"dump", file}).Code, 0);
  EXPECT_EQ(Run({"check", file}).Code, 0);
  // stats takes two files; the same file is given for both.
  EXPECT_EQ(Run({"stats", file, file}).Code, 0);
}

}  // namespace
}  // namespace vessa::lngtool::test
