// Inputs that are not regular files: a pipe from the shell or a named pipe is read once, to
// its end, or refused at once; lngtool neither hangs on one nor reads one twice.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

class ToolFilesTest : public TToolTest {
 protected:
  void SetUp() override {
    WriteLang("english.lng", FillSample);
    ASSERT_EQ(Run({"export-po", File("english.lng"), "-o", File("english.po")}).Code, 0);
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0644), 0);
  }

  // Runs `script` in bash, where $L is lngtool and $D the test's directory, and ends it when
  // it hangs (exit code 124).
  TRun RunScript(const std::string& script) const {
    return RunProgram(
        {"timeout", "20", "bash", "-c",
         "L=" + ShellQuote(LNGTOOL_PATH) + "; D=" + ShellQuote(File("")) + "; " + script});
  }
};

// The shell hands a process substitution over as a pipe, /dev/fd/N, which has one reading.
TEST_F(ToolFilesTest, InputsGivenAsPipesAreReadOnce) {
  const struct {
    const char* Script;
    const char* Output;  // found in what the command prints, or empty
  } cases[] = {
      {R"($L import-po $D/english.lng <(cat $D/english.po) -o $D/out.lng)", "translations"},
      {R"($L import-po <(cat $D/english.lng) <(cat $D/english.po) -o $D/out.lng)", "translations"},
      {R"($L check <(cat $D/english.lng))", "no problems"},
      {R"($L check --base <(cat $D/english.lng) <(cat $D/english.lng))", "no problems"},
      {R"($L dump <(cat $D/english.lng))", "Main window"},
      {R"($L export-po <(cat $D/english.lng) -o $D/out.po)", ""},
      {R"($L stats $D/english.lng <(cat $D/english.lng))", "5           0     5"},
      {R"($L stats $D/english.lng <(cat $D/english.po))", "5 untranslated messages"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    const TRun run = RunScript(c.Script);
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE((run.Out + run.Err).find(c.Output), std::string::npos) << run.Out << run.Err;
  }
  EXPECT_EQ(Read("out.lng"), Read("english.lng"));
}

// A named pipe whose writer has written and gone: its content is read to the end. This test
// holds a reading end open meanwhile, so the content waits in the pipe for lngtool.
TEST_F(ToolFilesTest, ANamedPipeIsReadToItsEnd) {
  const int reader = ::open(File("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int writer = ::open(File("fifo").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const TBytes po = Read("english.po");
  ASSERT_EQ(::write(writer, po.data(), po.size()), static_cast<ssize_t>(po.size()));
  ::close(writer);
  const TRun run = RunScript("$L import-po $D/english.lng $D/fifo -o $D/out.lng");
  ::close(reader);
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(Read("out.lng"), Read("english.lng"));
}

// A named pipe that nothing writes to is refused at once, as an input that gives nothing; it
// is no empty, new language file, and no empty PO file.
TEST_F(ToolFilesTest, APipeThatNothingWritesToIsRefusedAtOnce) {
  const std::string refusal =
      "Cannot open file " + File("fifo") + ": the pipe gave nothing; no program writes to it";
  const std::vector<std::vector<std::string>> commands = {
      {"check", File("fifo")},
      {"dump", File("fifo")},
      {"check", "--base", File("fifo"), File("english.lng")},
      {"import-po", File("english.lng"), File("fifo"), "-o", File("out.lng")},
      {"import-po", File("fifo"), File("english.po"), "-o", File("out.lng")},
      {"stats", File("english.lng"), File("fifo")},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    std::string script = "exec $L";
    for (const std::string& arg : args) script += " " + ShellQuote(arg);
    const TRun run = RunScript(script);
    EXPECT_EQ(run.Code, 2) << run.Err;
    EXPECT_NE(run.Err.find(refusal), std::string::npos) << run.Err;
  }
  EXPECT_FALSE(Exists("out.lng"));
}

// The library reads a PO file from a copy in memory; its messages name the file given.
TEST_F(ToolFilesTest, PoSyntaxErrorsNameThePathGiven) {
  Write("syntax.po", std::string("msgid \"\"\nmsgstr \"\"\n\nmsgctxt \"#21\"\nmsgid \"Quit?\n"));
  for (const std::string& po : {File("syntax.po"), std::string("<(cat $D/syntax.po)")}) {
    const TRun run = RunScript("$L import-po $D/english.lng " + po + " -o $D/out.lng");
    EXPECT_EQ(run.Code, 2) << run.Err;
    EXPECT_EQ(run.Err.find("/proc/self/fd"), std::string::npos) << run.Err;
    const std::string where = po == File("syntax.po") ? po + ":5:" : "/dev/fd/";
    EXPECT_NE(run.Err.find(where), std::string::npos) << run.Err;
  }
}

}  // namespace
}  // namespace vessa::lngtool::test
