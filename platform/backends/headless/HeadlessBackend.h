#pragma once

// A backend without a screen, for tests and scripted runs. It keeps what a real toolkit
// would show (which forms are visible, which one is modal, the message dialogs and error
// boxes that appeared) and lets a test act as the user: click a button or a menu item,
// pick a combo item, select a list item, close a form, press Enter or Esc, and answer the
// coming message dialogs. Everything else a user would see is read from the model itself.
//
// Loops run a script: actions queued with Queue are performed in order by the message loop
// and by modal loops (an action performed while a modal form is open reaches that form), so
// a test can queue "open the About box, pick russian, press OK, close the main form" and
// then call Application().Run(). After each action the loops serve the watched handles that
// have input (platform/runtime/WatchedHandle.h), as a real event loop would between events.
//
// An action that no user could perform (a control on a hidden form or behind a modal form,
// a dialog with no answer queued, an answer with a button the dialog lacks) raises
// EHeadlessError, which is never shown as an error box: it reaches the test.

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/controls/Backend.h"
#include "platform/controls/MessageDialog.h"

namespace vessa {

class TControl;

// A script or usage error of the headless backend.
class EHeadlessError : public EBackendError {
 public:
  using EBackendError::EBackendError;
};

// Keys that answer a message dialog without naming a button.
enum class TDialogKey {
  Enter,     // the default button
  Escape,    // the cancel button
  CloseBox,  // the dialog's close box: mrCancel
};

class THeadlessBackend : public TBackend {
 public:
  THeadlessBackend() = default;
  // Detaches itself when it is still the attached backend.
  ~THeadlessBackend() override;
  THeadlessBackend(const THeadlessBackend&) = delete;
  THeadlessBackend& operator=(const THeadlessBackend&) = delete;

  // ---- Acting as the user, at once ----
  void Click(TButton& button);
  void Click(TMenuItem& item);
  void Pick(TComboBox& comboBox, int index);
  void Type(TComboBox& comboBox, std::string text);
  void Select(TListBox& listBox, int index);
  // The form's close box.
  void CloseBox(TForm& form);
  void PressEnter(TForm& form);
  void PressEscape(TForm& form);

  // ---- The script that the loops perform ----
  // Appends an action for the next message or modal loop to perform.
  void Queue(std::function<void()> action);
  int QueuedActions() const { return static_cast<int>(FScript.size()); }

  // ---- Message dialogs ----
  // Answers the next message dialog by pressing `button`, or by a key.
  void Answer(TMsgDlgBtn button);
  void Answer(TDialogKey key);
  int QueuedAnswers() const { return static_cast<int>(FAnswers.size()); }

  // A message dialog that was shown, and how it ended.
  struct TShownDialog {
    TMessageDialog Dialog;
    TModalResult Result = TModalResult::mrNone;
  };
  const std::vector<TShownDialog>& Dialogs() const { return FDialogs; }
  // An error box that was shown.
  struct TErrorBox {
    std::string Caption;
    std::string Message;
  };
  const std::vector<TErrorBox>& Errors() const { return FErrors; }

  // ---- What is on the screen ----
  // The visible forms, in the order they were shown.
  const std::vector<TForm*>& VisibleForms() const { return FVisibleForms; }
  bool IsShown(const TForm& form) const;
  // The innermost form whose modal loop runs, or null.
  TForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }

  // Every change the model reported, with the component's name at the time.
  struct TChangeRecord {
    const TComponent* Component = nullptr;
    std::string Name;
    TChange Change = TChange::Caption;
  };
  const std::vector<TChangeRecord>& Changes() const { return FChanges; }
  void ClearChanges() { FChanges.clear(); }

  // ---- TBackend ----
  void Changed(TComponent& component, TChange change) override;
  void Destroyed(TComponent& component) override;
  void RunMessageLoop(TApplication& application) override;
  void EndMessageLoop() override {}
  void RunModal(TForm& form) override;
  void EndModal(TForm& /*form*/) override {}
  TModalResult ShowMessageDialog(const TMessageDialog& dialog) override;
  void ShowErrorBox(const std::string& caption, const std::string& message) override;

 private:
  using TAnswer = std::variant<TMsgDlgBtn, TDialogKey>;

  // Raises EHeadlessError unless a user could reach the form now.
  void CheckReachable(const TForm& form) const;
  // The same for a control: it and its containers are visible, on a reachable form.
  void CheckReachable(const TControl& control) const;
  void CheckReachable(const TMenuItem& item) const;
  // Performs the next action of the script, then serves the watched handles that have input.
  void Step();
  TModalResult ResultOf(const TMessageDialog& dialog, const TAnswer& answer) const;

  std::deque<std::function<void()>> FScript;
  std::deque<TAnswer> FAnswers;
  std::vector<TShownDialog> FDialogs;
  std::vector<TErrorBox> FErrors;
  std::vector<TForm*> FVisibleForms;
  std::vector<TForm*> FModalForms;
  std::vector<TChangeRecord> FChanges;
};

}  // namespace vessa
