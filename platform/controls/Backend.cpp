/*
 * Holds the attached backend pointer and implements both the model-to-backend calls and the
 * user-action entry points. NotifyChanged and TUpdateBatch forward to whatever backend is attached
 * at the time. Each User function wraps its model change in RunUserAction, which sends errors to
 * the application's default handler while the framework is started. Enter and Esc find their
 * button by a depth-first search of the form's visible controls.
 */
#include "platform/controls/Backend.h"

#include <functional>

#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MenuItem.h"

namespace vessa {

namespace {

// The attached backend; the framework refers to it and never owns it.
TBackend* AttachedBackend = nullptr;

// Runs what the user asked for; while the framework runs, the application's default
// handler takes the errors, otherwise they reach the backend's caller.
void RunUserAction(const std::function<void()>& action) {
  if (FrameworkStarted()) {
    Application().RunHandler(action);
  } else {
    action();
  }
}

// The form's visible button whose flag `isIt` is set, searched through its containers.
TButton* FindButton(const TWinControl& container, bool (TButton::*isIt)() const) {
  for (int i = 0; i < container.ControlCount(); ++i) {
    TControl* control = container.Controls(i);
    // A hidden control is skipped together with everything it contains.
    if (!control->Visible()) continue;
    if (Is<TButton>(control) && (static_cast<TButton*>(control)->*isIt)()) {
      return static_cast<TButton*>(control);
    }
    // The search is depth first, so the first match in control order wins, even when it is nested
    // inside an earlier container.
    if (Is<TWinControl>(control)) {
      if (TButton* found = FindButton(*static_cast<TWinControl*>(control), isIt)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TBackend* CurrentBackend() { return AttachedBackend; }

void AttachBackend(TBackend* backend) { AttachedBackend = backend; }

void NotifyChanged(TComponent& component, TChange change) {
  if (AttachedBackend != nullptr) AttachedBackend->Changed(component, change);
}

TUpdateBatch::TUpdateBatch(TComponent* component)
    : FComponent(component), FBackend(component != nullptr ? AttachedBackend : nullptr) {
  if (FBackend != nullptr) FBackend->BeginUpdate(*FComponent);
}

TUpdateBatch::~TUpdateBatch() {
  // If the backend was detached or replaced during the run, no EndUpdate is sent.
  if (FBackend != nullptr && FBackend == AttachedBackend) FBackend->EndUpdate(*FComponent);
}

void UserClick(TButton& button) {
  RunUserAction([&button] { button.Click(); });
}

void UserClick(TMenuItem& item) {
  RunUserAction([&item] { item.Click(); });
}

void UserPick(TComboBox& comboBox, int index) {
  RunUserAction([&comboBox, index] {
    comboBox.SetItemIndex(index);
    comboBox.Change();
  });
}

void UserEdit(TComboBox& comboBox, std::string text) {
  RunUserAction([&comboBox, &text] {
    // The text is captured by reference; RunUserAction runs the lambda before UserEdit returns, so
    // the parameter is still alive.
    comboBox.SetText(std::move(text));
    comboBox.Change();
  });
}

void UserSelect(TListBox& listBox, int index) {
  RunUserAction([&listBox, index] { listBox.SetItemIndex(index); });
}

void UserClose(TForm& form) {
  RunUserAction([&form] { form.Close(); });
}

void UserPressEnter(TForm& form) {
  // The press goes through UserClick, so errors from OnClick also reach the default handler.
  if (TButton* button = FindButton(form, &TButton::Default)) UserClick(*button);
}

void UserPressEscape(TForm& form) {
  if (TButton* button = FindButton(form, &TButton::Cancel)) UserClick(*button);
}

}  // namespace vessa
