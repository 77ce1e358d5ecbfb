/*
 * Tests message dialogs. CreateMessageDialog builds the caption, the buttons and the default and
 * cancel indexes from the kind and the button set. MessageDlg shows the dialog through the
 * fixture's backend, which plays a queued answer and records each dialog with its result. Without
 * a backend, MessageDlg returns mrCancel.
 */
#include "platform/controls/MessageDialog.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace vessa {
namespace {

using enum TMsgDlgBtn;

// Collects button captions in display order, so a whole row compares in one check.
std::vector<std::string> Captions(const TMessageDialog& dialog) {
  std::vector<std::string> captions;
  for (const auto& button : dialog.Buttons) captions.push_back(button.Caption);
  return captions;
}

TEST(MessageDialogTest, CaptionButtonsDefaultAndCancelFollowKindAndButtons) {
  // Buttons appear in a fixed order whatever order the set lists them in, as the first warning
  // case shows. Cancel is the Cancel button, else No, and with OK alone it is that OK; it is -1
  // when none of these is present.
  struct {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    const char* Caption;
    std::vector<std::string> ButtonCaptions;
    int Default;
    int Cancel;
  } const cases[] = {
      {TMsgDlgType::mtConfirmation, {mbYes, mbNo}, "Confirm", {"&Yes", "&No"}, 0, 1},
      {TMsgDlgType::mtError, {mbOK}, "Error", {"OK"}, 0, 0},
      {TMsgDlgType::mtInformation, {mbOK, mbCancel}, "Information", {"OK", "Cancel"}, 0, 1},
      {TMsgDlgType::mtWarning, {mbNo, mbCancel, mbYes}, "Warning", {"&Yes", "&No", "Cancel"}, 0, 2},
      {TMsgDlgType::mtWarning,
       {mbAbort, mbRetry, mbIgnore},
       "Warning",
       {"&Abort", "&Retry", "&Ignore"},
       0,
       -1},
  };
  for (const auto& c : cases) {
    const TMessageDialog dialog = CreateMessageDialog("text", c.Type, c.Buttons);
    EXPECT_EQ(dialog.Caption, c.Caption);
    EXPECT_EQ(Captions(dialog), c.ButtonCaptions) << c.Caption;
    EXPECT_EQ(dialog.DefaultButton, c.Default) << c.Caption;
    EXPECT_EQ(dialog.CancelButton, c.Cancel) << c.Caption;
  }
}

class MessageDlgTest : public ControlsFixture {};

TEST_F(MessageDlgTest, ConfirmationEndsAsTheUserAnswers) {
  struct {
    std::variant<TMsgDlgBtn, TDialogKey> Answer;
    TModalResult Result;
  } const cases[] = {
      {mbYes, TModalResult::mrYes},
      {mbNo, TModalResult::mrNo},
      {TDialogKey::Enter, TModalResult::mrYes},
      {TDialogKey::Escape, TModalResult::mrNo},
      {TDialogKey::CloseBox, TModalResult::mrCancel},
  };
  for (const auto& c : cases) {
    // std::visit hands whichever alternative the case holds to the matching Answer overload before
    // the dialog is shown. Enter picks the default Yes, Escape picks the cancel button No, and the
    // close box gives mrCancel.
    std::visit([this](auto answer) { Backend.Answer(answer); }, c.Answer);
    EXPECT_EQ(MessageDlg("Really exit?", TMsgDlgType::mtConfirmation, {mbYes, mbNo}, 0), c.Result);
    const auto& shown = Backend.Dialogs().back();
    EXPECT_EQ(shown.Dialog.Caption, "Confirm");
    EXPECT_EQ(shown.Dialog.Text, "Really exit?");
    EXPECT_EQ(shown.Dialog.Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(shown.Result, c.Result);
  }
}

TEST_F(MessageDlgTest, UnanswerableDialogsReachTheTest) {
  // The backend raises instead of returning in three cases: no answer is queued, the answer names
  // a button the dialog lacks, or Escape is pressed on a dialog with no cancel button.
  EXPECT_THROW(MessageDlg("?", TMsgDlgType::mtConfirmation, {mbYes, mbNo}, 0), EHeadlessError);
  Backend.Answer(mbCancel);
  EXPECT_THROW(MessageDlg("?", TMsgDlgType::mtConfirmation, {mbYes, mbNo}, 0), EHeadlessError);
  Backend.Answer(TDialogKey::Escape);
  EXPECT_THROW(MessageDlg("?", TMsgDlgType::mtWarning, {mbAbort, mbRetry}, 0), EHeadlessError);
}

TEST(MessageDlgWithoutBackendTest, EndsAsClosed) {
  TFrameworkScope framework;
  Application().SetTitle("Demo");
  // A custom dialog takes the application title as its caption.
  EXPECT_EQ(CreateMessageDialog("", TMsgDlgType::mtCustom, {mbOK}).Caption, "Demo");
  EXPECT_EQ(MessageDlg("?", TMsgDlgType::mtConfirmation, {mbYes, mbNo}, 0), TModalResult::mrCancel);
}

}  // namespace
}  // namespace vessa
