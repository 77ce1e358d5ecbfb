/*
 * Simulates the user against the model without a screen. Each act first checks, through the
 * CheckReachable overloads, that a user could reach the target now, and then calls the matching
 * User... entry point. The visible and modal form lists come only from what the model reports
 * through Changed, Destroyed and RunModal. Loops take actions from the script one at a time
 * through Step, and each message dialog takes the oldest queued answer.
 */
#include "platform/backends/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/runtime/WatchedHandle.h"

namespace vessa {

namespace {

std::string Describe(const TComponent& component) {
  return component.ClassName() + " '" + component.Name() + "'";
}

// Removes every entry that is the same object as `component`, compared by address after converting
// to TComponent*; an absent component changes nothing.
template <class T>
void Erase(std::vector<T*>& list, const TComponent& component) {
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [&](T* entry) { return static_cast<TComponent*>(entry) == &component; }),
      list.end());
}

}  // namespace

THeadlessBackend::~THeadlessBackend() {
  if (CurrentBackend() == this) AttachBackend(nullptr);
}

void THeadlessBackend::Click(TButton& button) {
  CheckReachable(button);
  UserClick(button);
}

void THeadlessBackend::Click(TMenuItem& item) {
  CheckReachable(item);
  UserClick(item);
}

// Only indexes 0 to Count-1 pass; with three items, both -1 and 3 raise EHeadlessError.
void THeadlessBackend::Pick(TComboBox& comboBox, int index) {
  CheckReachable(comboBox);
  if (index < 0 || index >= comboBox.Items()->Count()) {
    throw EHeadlessError(Describe(comboBox) + " has no item " + std::to_string(index));
  }
  UserPick(comboBox, index);
}

void THeadlessBackend::Type(TComboBox& comboBox, std::string text) {
  CheckReachable(comboBox);
  if (comboBox.Style() == TComboBoxStyle::csDropDownList) {
    throw EHeadlessError(Describe(comboBox) + " takes no typed text");
  }
  UserEdit(comboBox, std::move(text));
}

// Unlike Pick, -1 is accepted along with 0 to Count-1; with three items, -2 and 3 are rejected.
void THeadlessBackend::Select(TListBox& listBox, int index) {
  CheckReachable(listBox);
  if (index < -1 || index >= listBox.Items()->Count()) {
    throw EHeadlessError(Describe(listBox) + " has no item " + std::to_string(index));
  }
  UserSelect(listBox, index);
}

void THeadlessBackend::CloseBox(TForm& form) {
  CheckReachable(form);
  UserClose(form);
}

void THeadlessBackend::PressEnter(TForm& form) {
  CheckReachable(form);
  UserPressEnter(form);
}

void THeadlessBackend::PressEscape(TForm& form) {
  CheckReachable(form);
  UserPressEscape(form);
}

void THeadlessBackend::Queue(std::function<void()> action) { FScript.push_back(std::move(action)); }

void THeadlessBackend::Answer(TMsgDlgBtn button) { FAnswers.emplace_back(button); }

void THeadlessBackend::Answer(TDialogKey key) { FAnswers.emplace_back(key); }

bool THeadlessBackend::IsShown(const TForm& form) const {
  return std::find(FVisibleForms.begin(), FVisibleForms.end(), &form) != FVisibleForms.end();
}

// Each record keeps the name as it is now. For a form's Visible change, the form is removed and
// then appended if it is visible, so a form shown again moves to the end and is never listed
// twice.
void THeadlessBackend::Changed(TComponent& component, TChange change) {
  FChanges.push_back({&component, component.Name(), change});
  if (change != TChange::Visible || !Is<TForm>(&component)) return;
  auto* form = static_cast<TForm*>(&component);
  Erase(FVisibleForms, component);
  if (form->Visible()) FVisibleForms.push_back(form);
}

void THeadlessBackend::Destroyed(TComponent& component) {
  Erase(FVisibleForms, component);
  Erase(FModalForms, component);
}

void THeadlessBackend::RunMessageLoop(TApplication& application) {
  while (!application.Terminated() && !FScript.empty()) Step();
}

// The TPop guard pops the form on every exit, including an exception thrown by a scripted action.
// The loop stops once the form has a modal result, or with mrNone when the script runs out.
void THeadlessBackend::RunModal(TForm& form) {
  FModalForms.push_back(&form);
  struct TPop {
    std::vector<TForm*>& Forms;
    ~TPop() { Forms.pop_back(); }
  } pop{FModalForms};
  while (form.ModalResult() == TModalResult::mrNone && !FScript.empty()) Step();
}

// The dialog is recorded before the answer is checked, so an unanswered or rejected dialog still
// appears in Dialogs with mrNone.
TModalResult THeadlessBackend::ShowMessageDialog(const TMessageDialog& dialog) {
  FDialogs.push_back({dialog, TModalResult::mrNone});
  if (FAnswers.empty()) {
    throw EHeadlessError("No answer queued for the message dialog \"" + dialog.Text + "\"");
  }
  const TAnswer answer = FAnswers.front();
  FAnswers.pop_front();
  const TModalResult result = ResultOf(dialog, answer);
  FDialogs.back().Result = result;
  return result;
}

void THeadlessBackend::ShowErrorBox(const std::string& caption, const std::string& message) {
  FErrors.push_back({caption, message});
}

void THeadlessBackend::CheckReachable(const TForm& form) const {
  if (!IsShown(form)) throw EHeadlessError(Describe(form) + " is not shown");
  const TForm* modal = ModalForm();
  if (modal != nullptr && modal != &form) {
    throw EHeadlessError(Describe(form) + " is behind the modal " + Describe(*modal));
  }
}

// Walks up the parent chain: each non-form level must be visible, and `top` ends at the outermost
// ancestor, which must be a form. The form's own visibility is left to the form check, which reads
// the visible list.
void THeadlessBackend::CheckReachable(const TControl& control) const {
  const TControl* top = &control;
  for (const TControl* c = &control; c != nullptr; c = c->Parent()) {
    if (!c->Visible() && !Is<TForm>(c)) throw EHeadlessError(Describe(*c) + " is hidden");
    top = c;
  }
  if (!Is<TForm>(top)) throw EHeadlessError(Describe(control) + " is on no form");
  CheckReachable(static_cast<const TForm&>(*top));
}

// The item is reached through the first visible form whose Menu is the item's parent menu; an item
// with no parent menu matches no form.
void THeadlessBackend::CheckReachable(const TMenuItem& item) const {
  const TMainMenu* menu = item.GetParentMenu();
  auto it = std::find_if(FVisibleForms.begin(), FVisibleForms.end(), [&](const TForm* form) {
    return menu != nullptr && form->Menu() == menu;
  });
  if (it == FVisibleForms.end()) throw EHeadlessError(Describe(item) + " is in no shown menu");
  CheckReachable(**it);
}

// The action is moved out and popped before it runs, so it can queue more actions or start a
// nested loop that keeps stepping through the same script.
void THeadlessBackend::Step() {
  std::function<void()> action = std::move(FScript.front());
  FScript.pop_front();
  action();
  RunReadyHandles();
}

// A button answer picks the first button of that kind; Enter and Escape use the dialog's default
// and cancel indexes, and a negative index raises EHeadlessError; the close box always gives
// mrCancel.
TModalResult THeadlessBackend::ResultOf(const TMessageDialog& dialog, const TAnswer& answer) const {
  auto pressed = [&](int index, const char* what) {
    if (index < 0) throw EHeadlessError("The message dialog has no " + std::string(what));
    return dialog.Buttons[static_cast<std::size_t>(index)].Result;
  };
  if (const auto* button = std::get_if<TMsgDlgBtn>(&answer)) {
    for (std::size_t i = 0; i < dialog.Buttons.size(); ++i) {
      if (dialog.Buttons[i].Kind == *button) return dialog.Buttons[i].Result;
    }
    return pressed(-1, "such button");
  }
  switch (std::get<TDialogKey>(answer)) {
    case TDialogKey::Enter:
      return pressed(dialog.DefaultButton, "default button");
    case TDialogKey::Escape:
      return pressed(dialog.CancelButton, "cancel button");
    case TDialogKey::CloseBox:
      break;
  }
  return TModalResult::mrCancel;
}

}  // namespace vessa
