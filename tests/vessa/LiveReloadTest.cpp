#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runtime/WatchedHandle.h"
#include "tests/support/InotifyHandles.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/LangState.h"
#include "vessa/LiveReload.h"
#include "vessa/Vessa.h"

namespace vessa::vessa_test {
namespace {

namespace fs = std::filesystem;

// A language whose file gives Form1 `caption`, message 21 `message` and the currency
// `currency`.
TLangContent Lang(const std::string& caption, const std::string& message = "",
                  const std::string& currency = "Cur") {
  return {.Texts = {{"Form1", "Caption", caption}},
          .Messages = {{21, message}},
          .CurrencyString = currency};
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces `path` as a save does: the bytes go to a temporary file beside it, which is then
// renamed over it.
void SaveBytes(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".vessa-1-aBcDeF";
  std::ofstream(temporary, std::ios::binary | std::ios::trunc) << bytes;
  fs::rename(temporary, path);
}

// Serves the watched handles once one has input, giving up after a generous while: an event
// the test expects has been queued by the time the file operation returned.
int ServeExpected() { return RunReadyHandles(std::chrono::seconds(10)); }

// Form1 (caption "Form1") with a localiser, shown by the headless backend, and english.lng
// and russian.lng in the working directory.
class LiveReloadTest : public LocaliserFixture {
 protected:
  LiveReloadTest() {
    AttachBackend(&Backend);
    WriteLangFile("english.lng", Lang("Hello", "Quit?", "EN"));
    WriteLangFile("russian.lng", Lang("Privet", "Vyiti?", "RU"));
    Form = NewForm("Form1");
    Form->SetCaption("Form1");
    new TVessa(Form.get());
    Form->Show();
  }

  std::vector<std::string> ErrorMessages() const {
    std::vector<std::string> messages;
    for (const auto& box : Backend.Errors()) messages.push_back(box.Message);
    return messages;
  }

  THeadlessBackend Backend;
  TComponentPtr<TTestForm> Form;
};

TEST_F(LiveReloadTest, OffByDefaultNothingIsWatchedOrRead) {
  const int handles = test::OpenInotifyHandles();
  SetLanguage("russian");
  EXPECT_FALSE(LiveReloadOn());
  EXPECT_EQ(test::OpenInotifyHandles(), handles);

  WriteLangFile("russian.lng", Lang("Privet 2"));
  EXPECT_EQ(RunReadyHandles(), 0);
  EXPECT_EQ(Form->Caption(), "Privet");
}

TEST_F(LiveReloadTest, EnvironmentVariableTurnsItOnAtStartUp) {
  struct TCase {
    const char* Value;  // null: not set
    bool On;
  };
  const TCase cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  const std::string name(kLiveReloadVariable);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value == nullptr ? "unset" : c.Value);
    if (c.Value == nullptr) {
      ::unsetenv(name.c_str());
    } else {
      ::setenv(name.c_str(), c.Value, 1);
    }
    FinishVessaModule();
    StartVessaModule();
    EXPECT_EQ(LiveReloadOn(), c.On);
  }
  ::unsetenv(name.c_str());
}

// The translator's loop: the program runs, a save replaces the language file, and the shown
// window has the new texts at its next turn of the event loop, with the file's messages and
// locale.
TEST_F(LiveReloadTest, ShownFormTakesTheReplacedFile) {
  const int handles = test::OpenInotifyHandles();
  SetLanguage("russian");
  SetLiveReload(true);
  EXPECT_EQ(test::OpenInotifyHandles(), handles + 1);

  std::string seen;
  Backend.Queue([] { WriteLangFile("russian.lng", Lang("Privet 2", "Vyiti 2?", "RUB")); });
  Backend.Queue([&] { seen = Form->Caption(); });
  Backend.RunMessageLoop(Application());

  EXPECT_EQ(seen, "Privet 2");
  EXPECT_EQ(GetLangStr(21), "Vyiti 2?");
  EXPECT_EQ(FormatSettings.CurrencyString, "RUB");
  EXPECT_TRUE(Backend.Errors().empty());

  SetLiveReload(false);
  EXPECT_EQ(test::OpenInotifyHandles(), handles);
  WriteLangFile("russian.lng", Lang("Privet 3"));
  EXPECT_EQ(RunReadyHandles(), 0);
  EXPECT_EQ(Form->Caption(), "Privet 2");
}

TEST_F(LiveReloadTest, WatchFollowsTheCurrentLanguage) {
  SetLiveReload(true);  // no language yet: the first SetLanguage starts the watch
  SetLanguage("English");
  SetLanguage("russian");

  WriteLangFile("english.lng", Lang("Hello 2"));
  RunReadyHandles();  // the folder's news: not the current file
  EXPECT_EQ(Form->Caption(), "Privet");

  WriteLangFile("russian.lng", Lang("Privet 2"));
  EXPECT_EQ(ServeExpected(), 1);
  EXPECT_EQ(Form->Caption(), "Privet 2");

  // A language in another folder, whose file does not exist yet.
  fs::create_directory("lang");
  SetLanguage("lang/german");
  WriteLangFile("lang/german.lng", Lang("Hallo"));
  EXPECT_EQ(ServeExpected(), 1);
  EXPECT_EQ(Form->Caption(), "Hallo");
}

TEST_F(LiveReloadTest, FileThatIsGoneLeavesTheTexts) {
  SetLanguage("russian");
  SetLiveReload(true);
  // Saved, then deleted before the program comes to read it.
  WriteLangFile("russian.lng", Lang("Privet 2"));
  fs::remove("russian.lng");
  ServeExpected();

  EXPECT_EQ(Form->Caption(), "Privet");
  EXPECT_EQ(GetLangStr(21), "Vyiti?");
  EXPECT_TRUE(Backend.Errors().empty());
  EXPECT_FALSE(fs::exists("russian.lng")) << "no empty language is made in its place";
}

TEST_F(LiveReloadTest, UnreadableFileLeavesTheLanguageAndIsReported) {
  const std::string good = ReadBytes("russian.lng");
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  const TCase cases[] = {
      {"not a language file", "This is no language file"},
      {"a language file cut short", good.substr(0, good.size() / 2)},
  };
  SetLanguage("russian");
  SetLiveReload(true);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::size_t errors = Backend.Errors().size();
    SaveBytes(fs::absolute("russian.lng").string(), c.Bytes);
    EXPECT_EQ(ServeExpected(), 1);
    EXPECT_EQ(Form->Caption(), "Privet");
    EXPECT_EQ(GetLangStr(21), "Vyiti?");
    EXPECT_EQ(Backend.Errors().size(), errors + 1);
  }
  EXPECT_EQ(ErrorMessages().front(), "Not a language file or old version (1.1)");

  // The translator mends it and saves again.
  WriteLangFile("russian.lng", Lang("Privet 2"));
  EXPECT_EQ(ServeExpected(), 1);
  EXPECT_EQ(Form->Caption(), "Privet 2");
}

// A program that writes the file in place, rather than saving it by a rename, is read once
// it has closed the file, never in the middle.
TEST_F(LiveReloadTest, FileWrittenInPlaceIsReadOnceClosed) {
  WriteLangFile("new.lng", Lang("Privet 2"));
  const std::string bytes = ReadBytes("new.lng");
  SetLanguage("russian");
  SetLiveReload(true);

  const int fd = ::open("russian.lng", O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  const std::size_t half = bytes.size() / 2;
  ASSERT_EQ(::write(fd, bytes.data(), half), static_cast<ssize_t>(half));
  EXPECT_EQ(RunReadyHandles(), 0);
  ASSERT_EQ(::write(fd, bytes.data() + half, bytes.size() - half),
            static_cast<ssize_t>(bytes.size() - half));
  EXPECT_EQ(RunReadyHandles(), 0);
  ::close(fd);

  EXPECT_EQ(ServeExpected(), 1);
  EXPECT_EQ(Form->Caption(), "Privet 2");
  EXPECT_TRUE(Backend.Errors().empty());
}

// A component whose Caption setter may run the event loop, as one that opens a dialog does;
// it keeps every caption it was given.
class TLoopingProbe : public TComponent {
  VESSA_PUBLISHED_CLASS(TLoopingProbe, TComponent)

 public:
  using TComponent::TComponent;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) {
    FCaption = std::move(caption);
    Given.push_back(FCaption);
    if (OnSet) OnSet();
  }

  std::function<void()> OnSet;
  std::vector<std::string> Given;

 private:
  std::string FCaption;
};

// clang-format off
VESSA_PUBLISHED(TLoopingProbe,
  Property("Caption", &Self::Caption, &Self::SetCaption))
// clang-format on

TLangContent ProbeTexts(const std::string& text) {
  return {.Texts = {{"Form1", "Probe1.Caption", text}, {"Form1", "Probe2.Caption", text}}};
}

// A file saved while a translation pass runs, and served by an event loop that runs inside
// the pass, is read once the pass has ended: the pass goes on with the file it began with,
// and the window ends with the newest texts.
TEST_F(LiveReloadTest, FileSavedDuringAPassIsReadOnceThePassEnds) {
  auto* probe1 = new TLoopingProbe(Form.get());
  probe1->SetName("Probe1");
  auto* probe2 = new TLoopingProbe(Form.get());
  probe2->SetName("Probe2");
  WriteLangFile("russian.lng", ProbeTexts("one"));
  SetLanguage("russian");
  SetLiveReload(true);

  int nestedCalls = -1;
  probe1->OnSet = [&] {
    if (probe1->Caption() != "two") return;
    WriteLangFile("russian.lng", ProbeTexts("three"));
    nestedCalls = RunReadyHandles(std::chrono::seconds(10));
  };
  WriteLangFile("russian.lng", ProbeTexts("two"));
  EXPECT_EQ(ServeExpected(), 1);

  EXPECT_EQ(nestedCalls, 1);
  EXPECT_EQ(probe1->Given, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(probe2->Given, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(Backend.Errors().empty());
}

}  // namespace
}  // namespace vessa::vessa_test
