/*
 * Tests of the demo application, driven through DemoFixture's headless backend: its start, its
 * run, its shutdown, a broken first language file and a confirmed exit. Each test copies or writes
 * language files into the working directory before the demo starts. TShutdownBackend extends the
 * headless backend to log, as each watched form is destroyed, how many localisers are still
 * registered and whether the module is still started.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "demo/DemoApplication.h"
#include "tests/demo/DemoFixture.h"
#include "vessa/LangState.h"

namespace vessa::demo_test {
namespace {

class DemoApplicationTest : public DemoFixture {};

TEST_F(DemoApplicationTest, StartsInEnglishWithBothFormsTranslatedAndTheAboutBoxListingTheFiles) {
  CopyLanguages();
  Start();

  ExpectFormsShow("english");
  EXPECT_EQ(CurLangName, "English");  // the stored name; no change handler renamed it
  EXPECT_EQ(CheckMarks(), "X - -");
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), -1);
  EXPECT_EQ(AboutBox->ComboBox1->Items()->Text(), "english\r\nrussian\r\nukrainian\r\n");
  EXPECT_EQ(AboutBox->ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(Application().MainForm(), Form1);
  EXPECT_FALSE(AboutBox->Visible());
  // The exit question is the file's, in English.
  EXPECT_EQ(GetLangStr(kExitQuestionIdent), "Do you really want to exit?");
}

TEST_F(DemoApplicationTest, TheRunShowsTheMainFormOnly) {
  CopyLanguages();
  StartShown();

  EXPECT_EQ(Backend.VisibleForms(), std::vector<TForm*>{Form1});
}

// Notes, as each watched form goes, its name and how many localisers are still registered.
class TShutdownBackend : public THeadlessBackend {
 public:
  // The name is recorded now, keyed by the form's address, which Destroyed later matches against.
  void Watch(const TForm* form) { FWatched[form] = form->Name(); }
  void Destroyed(TComponent& component) override {
    if (const auto watched = FWatched.find(&component); watched != FWatched.end()) {
      // For example "AboutBox 1 registered": AboutBox went while one localiser, Form1's, was still
      // registered.
      Log.push_back(watched->second + " " + std::to_string(Instances->size()) +
                    (VessaModuleStarted() ? " registered" : " after the module finished"));
    }
    // The base backend still handles every destruction, watched or not.
    THeadlessBackend::Destroyed(component);
  }
  std::vector<std::string> Log;

 private:
  std::map<const TComponent*, std::string> FWatched;
};

TEST_F(DemoApplicationTest,
       ShutDownDestroysAboutBoxFirstAndEveryLocaliserLeavesBeforeTheModuleEnds) {
  CopyLanguages();
  TShutdownBackend backend;
  {
    // The inner block ends the demo at its closing brace, so the shutdown and its log are complete
    // before the checks below.
    TDemoApplication demo(&backend);
    demo.CreateForms();
    backend.Watch(Form1);
    backend.Watch(AboutBox);
    demo.Run();
  }
  // A form's window goes after its components, its localiser among them.
  EXPECT_EQ(backend.Log, (std::vector<std::string>{"AboutBox 1 registered", "Form1 0 registered"}));
  EXPECT_FALSE(VessaModuleStarted());
  EXPECT_FALSE(FrameworkStarted());
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(AboutBox, nullptr);
}

TEST_F(DemoApplicationTest, ABrokenFirstLanguageFileIsShownAndEndsTheProgramWithCodeOne) {
  // The first language loaded is english.lng, so this file's unreadable content makes the start
  // fail.
  std::ofstream("english.lng", std::ios::binary) << "This is no language file";

  EXPECT_EQ(RunDemo(Backend), 1);
  ASSERT_EQ(Backend.Errors().size(), 1u);
  EXPECT_EQ(Backend.Errors()[0].Message,
            "Error reading Vessa1.LangFileName: Not a language file or old version (1.1)");
  EXPECT_TRUE(Backend.VisibleForms().empty());
  EXPECT_EQ(Form1, nullptr);
  EXPECT_FALSE(FrameworkStarted());
}

TEST_F(DemoApplicationTest, TheProgramEndsWithCodeZeroWhenTheUserConfirmsTheExit) {
  CopyLanguages();
  // The queued click runs once the run loop starts; Answer makes the exit question return Yes.
  Backend.Queue([this] { Backend.Click(*Form1->Exit1); });
  Backend.Answer(TMsgDlgBtn::mbYes);

  EXPECT_EQ(RunDemo(Backend), 0);
  EXPECT_TRUE(Backend.Errors().empty());
  EXPECT_EQ(Backend.QueuedActions(), 0);
}

}  // namespace
}  // namespace vessa::demo_test
