/*
 * Drives the application object through the headless backend. SetUp registers the test forms,
 * creates the main form and the about box, and links them. Each test queues scripted user actions,
 * which Application().Run() plays while its message loop runs. The tests check which form becomes
 * main, how the loop ends, how a modal form takes the input, how handler errors become error boxes
 * while script errors reach the test, and how forms are freed at shutdown or after a failed build.
 * The last test starts and stops the framework itself with no backend.
 */
#include "platform/controls/Application.h"
#include "platform/formstore/FormError.h"
#include "platform/formstore/FormResources.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/platform/controls/TestForms.h"

namespace vessa {
namespace {

class ApplicationTest : public ControlsFixture {
 protected:
  // Registration must come before CreateForm, which builds each form from its registered resource.
  // Main is created first, so it becomes the main form.
  void SetUp() override {
    RegisterTestForms();
    Application().Initialize();
    Application().CreateForm(Main);
    Application().CreateForm(About);
    Main->AboutBox = About;
  }

  // Queues a close by File, Exit answered with `answer`.
  void QueueExit(TMsgDlgBtn answer) {
    Backend.Queue([this] { Backend.Click(*Main->Exit1); });
    // Sets the reply to the confirmation that the queued Exit click raises.
    Backend.Answer(answer);
  }

  TCtlMainForm* Main = nullptr;
  TCtlAboutBox* About = nullptr;
};

TEST_F(ApplicationTest, FirstFormCreatedIsTheMainFormAndRunShowsIt) {
  EXPECT_EQ(Application().MainForm(), Main);
  EXPECT_FALSE(Main->Visible());
  Application().Run();
  EXPECT_TRUE(Backend.IsShown(*Main));
  EXPECT_FALSE(Backend.IsShown(*About));
}

TEST_F(ApplicationTest, MessageLoopEndsWhenTheMainFormCloses) {
  // Four closes in turn. Exit answered No gives mrNo. A close box answered by Escape also gives
  // mrNo. A close box whose dialog is itself closed gives mrCancel. Exit answered Yes gives mrYes
  // and ends the loop. Each of them asks "Exit?".
  QueueExit(TMsgDlgBtn::mbNo);
  Backend.Queue([this] { Backend.CloseBox(*Main); });
  Backend.Answer(TDialogKey::Escape);
  Backend.Queue([this] { Backend.CloseBox(*Main); });
  Backend.Answer(TDialogKey::CloseBox);
  QueueExit(TMsgDlgBtn::mbYes);
  Backend.Queue([] { ADD_FAILURE() << "the loop went on after the main form closed"; });

  Application().Run();

  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(Main->Visible());
  // The failing action queued last is never played, because the loop ends before reaching it.
  EXPECT_EQ(Backend.QueuedActions(), 1);
  ASSERT_EQ(Backend.Dialogs().size(), 4u);
  const TModalResult results[] = {TModalResult::mrNo, TModalResult::mrNo, TModalResult::mrCancel,
                                  TModalResult::mrYes};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Backend.Dialogs()[i].Result, results[i]) << i;
    EXPECT_EQ(Backend.Dialogs()[i].Dialog.Text, "Exit?");
  }
}

TEST_F(ApplicationTest, ModalAboutBoxTakesTheActionsWhileItIsOpen) {
  Backend.Queue([this] { Backend.Click(*Main->Help1); });
  Backend.Queue([this] {
    // While the about box is modal, a click on the main form raises EHeadlessError. The pick of
    // item 1 in the box is then recorded in Picked.
    EXPECT_THROW(Backend.Click(*Main->Exit1), EHeadlessError);  // behind the modal box
    Backend.Pick(*About->ComboBox1, 1);
  });
  Backend.Queue([this] { Backend.PressEnter(*About); });
  Backend.Queue([this] {
    EXPECT_EQ(Backend.ModalForm(), nullptr);
    EXPECT_FALSE(Backend.IsShown(*About));
  });
  QueueExit(TMsgDlgBtn::mbYes);

  Application().Run();

  EXPECT_EQ(About->Picked, std::vector<std::string>{"russian"});
  EXPECT_EQ(About->ModalResult(), TModalResult::mrOk);
  EXPECT_TRUE(Application().Terminated());
}

TEST_F(ApplicationTest, HandlerErrorsShowAnErrorBoxAndTheProgramGoesOn) {
  Application().SetTitle("Vessa Demo");
  // Each failing click raises "List index out of bounds". Run shows it in an error box captioned
  // with the title and keeps going, so the third click still runs.
  Backend.Queue([this] { Backend.Click(*Main->Button1); });  // nothing selected
  Backend.Queue([this] {
    Backend.Select(*Main->ListBox1, 2);
    Backend.Click(*Main->Button1);  // beyond the two languages found
  });
  Backend.Queue([this] {
    Backend.Select(*Main->ListBox1, 1);
    Backend.Click(*Main->Button1);
  });
  QueueExit(TMsgDlgBtn::mbYes);

  Application().Run();

  ASSERT_EQ(Backend.Errors().size(), 2u);
  for (const auto& error : Backend.Errors()) {
    EXPECT_EQ(error.Caption, "Vessa Demo");
    EXPECT_EQ(error.Message, "List index out of bounds");
  }
  EXPECT_EQ(Main->miRussian->Caption(), "ukrainian");
  EXPECT_TRUE(Application().Terminated());
}

TEST_F(ApplicationTest, ScriptErrorsReachTheTestNotTheErrorBox) {
  // The OK button belongs to a form that is not shown, so the script's own error leaves Run as an
  // exception and no error box records it.
  Backend.Queue([this] { Backend.Click(*About->OKButton); });  // the box is not shown
  EXPECT_THROW(Application().Run(), EHeadlessError);
  EXPECT_TRUE(Backend.Errors().empty());
}

TEST_F(ApplicationTest, ShutDownDestroysTheFormsLastCreatedFirst) {
  DestroyedForms().clear();
  // Forms are destroyed in reverse order of creation, and the application keeps no main form or
  // components afterwards.
  DoneApplication();
  EXPECT_EQ(DestroyedForms(), (std::vector<std::string>{"AboutBox", "Form1"}));
  EXPECT_EQ(Application().MainForm(), nullptr);
  EXPECT_EQ(Application().ComponentCount(), 0);
}

TEST_F(ApplicationTest, FailedBuildFreesTheFormAndClearsTheReference) {
  // "Captoin" is not a property TCtlAboutBox publishes, so building from this text raises
  // EFormError.
  RegisterFormResource("TCtlAboutBox", "object AboutBox: TCtlAboutBox\n  Captoin = \"x\"\nend\n",
                       "broken.vfm");
  TCtlAboutBox* broken = About;
  EXPECT_THROW(Application().CreateForm(broken), EFormError);
  // The failed build clears the caller's pointer and adds nothing to the application's two
  // components.
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(Application().ComponentCount(), 2);
  // Restores the about box text, so later builds of TCtlAboutBox read a valid resource again.
  RegisterFormResource("TCtlAboutBox", kAboutBoxText, "about.vfm");
}

TEST(FrameworkTest, StartsOnceAndOwnsTheApplicationObject) {
  EXPECT_FALSE(FrameworkStarted());
  // Before the framework starts, Application() raises rather than returning an object.
  EXPECT_THROW(Application(), EInvalidOperation);
  {
    TFrameworkScope framework;
    // The scope has already started the framework, so a second start is refused.
    EXPECT_THROW(StartFramework(), EInvalidOperation);
    EXPECT_TRUE(FrameworkStarted());
    // Without a backend the loop has no input: Run shows the main form and returns.
    Application().CreateForm(TForm::StaticClass());
    Application().Run();
    EXPECT_TRUE(Application().MainForm()->Visible());
  }
  EXPECT_FALSE(FrameworkStarted());
  EXPECT_EQ(CurrentBackend(), nullptr);
}

}  // namespace
}  // namespace vessa
