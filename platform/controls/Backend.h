#pragma once

// The backend interface: how a toolkit shows the model's forms and reports what the user
// does. Every piece of state lives in the model objects (TForm, TButton, TMenuItem, ...);
// a backend only mirrors it.
//
// Model to toolkit: the model calls the attached backend (TBackend) on every change that a
// user would see, naming the component and what changed; the backend reads the new value
// through the component's own getters. It also asks the backend to run the message loop and
// modal loops and to show message dialogs and error boxes.
//
// Toolkit to model: when the user acts, the backend calls one of the User... entry points
// at the end of this header. They change the model as the user asked and run the model's
// handlers; an exception raised by a handler goes to the application's default handler
// (TApplication::ShowException), which shows it in an error box, and the program goes on.
// While the framework is not started (StartFramework) there is no such handler and the
// exception reaches the backend that called.
//
// A backend never decides for the model. A native window that the user asks to close
// stays open until the model hides it (UserClose, then Changed Visible); a native check box,
// selection or text that the user changes is reported, and the native widget then shows what
// the model says. When the backend itself updates a widget to mirror the model, it must not
// report that update back as a user action.
//
// What to mirror, per class (read through the getters): TForm (Caption, bounds and
// ClientWidth/ClientHeight, BorderStyle, BorderIcons, Position, Color, Font, Menu, its
// controls through ControlCount/Controls), TLabel (Caption, AutoSize, WordWrap,
// Transparent), TButton (Caption, Default, Cancel), TListBox and TComboBox (Items,
// ItemIndex; TComboBox also Text and Style), TPanel (Caption, BevelInner, BevelOuter), TImage
// (Picture, Stretch), TMainMenu (Items(), a tree of TMenuItem: Caption, Checked, RadioItem,
// Hint). Every control has Left, Top, Width, Height (in its parent's client area), Visible,
// Hint, Font and Color.
//
// With no backend attached the model is pure state: changes are only stored, loops return
// at once, and dialogs end as if closed.

#include <string>

#include "platform/controls/ControlTypes.h"
#include "platform/controls/MessageDialog.h"
#include "platform/runtime/Exceptions.h"

namespace vessa {

class TApplication;
class TButton;
class TComboBox;
class TComponent;
class TForm;
class TListBox;
class TMenuItem;

// What changed on a component. The backend reads the new state from the component.
enum class TChange {
  // A control's Parent (it entered or left a container), or a menu item's place in its menu
  // (added to, moved in or removed from a main menu or a parent item).
  Parent,
  // Caption (forms, labels, buttons, panels, menu items) or Text (combo boxes). A menu item
  // whose caption is "-" is a separator line; "&" marks the accelerator letter.
  Caption,
  Hint,
  // The control's Font: face name, size, style and colour. A control whose ParentFont is
  // set holds a copy of its parent's font, so the backend always reads the control's own.
  Font,
  // Left, Top, Width or Height; for a form also its client size.
  Bounds,
  // Visible; for a form: shown (Show, ShowModal) or hidden.
  Visible,
  Color,
  // The Items of a list box or combo box; the backend shows them with the current ItemIndex
  // (which, when it changes too, is also reported by itself).
  Items,
  // The selected item (ItemIndex) as the model set it. The backend shows it without
  // reporting it back as a user's pick.
  ItemIndex,
  // A menu item's Checked or RadioItem.
  Checked,
  // A form's menu bar (Menu): another menu, or none.
  Menu,
  // An image's Picture or Stretch.
  Picture,
  // Any other appearance: a form's BorderStyle, BorderIcons or Position; a panel's bevels;
  // a combo box's Style; a label's AutoSize, WordWrap or Transparent; a button's Default or
  // Cancel; a menu item's GroupIndex; a control's TabOrder.
  Style,
};

// A toolkit that mirrors the model. The model holds a reference to the attached backend
// (AttachBackend) and never owns it.
class TBackend {
 public:
  virtual ~TBackend() = default;

  // `component` (a control, a form, a main menu or a menu item) changed as `change` says.
  // Sent for every component, also for one the backend has not shown yet and also while a
  // stored form is read; a backend may create its native objects lazily, when a form is
  // first shown, reading the whole state then.
  virtual void Changed(TComponent& component, TChange change) = 0;
  // `component` is being destroyed: forget it and drop its native object. Called from the
  // destructor, so only its identity may be used, not its state. A container's owned
  // components go before it; its other children (owned elsewhere) are detached first.
  virtual void Destroyed(TComponent& component) = 0;

  // A run of changes to `component` and what it holds begins or ends (TUpdateBatch). Every
  // change in between is still reported through Changed; the backend may hold back showing
  // them until the outermost run on the component ends, then show them all at once. Runs
  // nest. EndUpdate must not throw, and may only use the component's identity: the run may
  // have destroyed it. By default every change shows as it comes.
  virtual void BeginUpdate(TComponent& /*component*/) {}
  virtual void EndUpdate(TComponent& /*component*/) {}

  // The message loop: processes the user's input until `application.Terminated()`. The model
  // calls EndMessageLoop when that becomes true. Returns early when the backend has no
  // more input to give (a headless script that ran out).
  virtual void RunMessageLoop(TApplication& application) = 0;
  virtual void EndMessageLoop() = 0;

  // A modal loop for `form`, which is visible and modal: processes the user's input, which
  // reaches only this form (and the dialogs it opens), until `form.ModalResult()` is not
  // mrNone. The model calls EndModal(form) when that becomes true. Returning with the
  // result still mrNone means the backend can give no more input; the form then ends as
  // cancelled. Modal loops nest.
  virtual void RunModal(TForm& form) = 0;
  virtual void EndModal(TForm& form) = 0;

  // Shows a modal message dialog, centred on the screen, and returns the Result of the
  // button the user pressed: Enter presses the default button, Esc the cancel button, and
  // the dialog's close box gives mrCancel.
  virtual TModalResult ShowMessageDialog(const TMessageDialog& dialog) = 0;
  // Shows a modal error box (an error icon and an OK button) and returns when it is closed.
  virtual void ShowErrorBox(const std::string& caption, const std::string& message) = 0;
};

// A backend's own failure: a toolkit that cannot go on, or a headless script that asks for
// what no user could do. It is never handled as a handler's error; it travels on to
// whoever drives the backend.
class EBackendError : public Exception {
 public:
  using Exception::Exception;
};

// The attached backend, or null.
TBackend* CurrentBackend();
// Attaches `backend` (null detaches). The caller keeps it alive while it is attached.
void AttachBackend(TBackend* backend);

// Model side: tells the attached backend, if any, that `component` changed.
void NotifyChanged(TComponent& component, TChange change);

// A run of changes to a component, for the scope's lifetime: tells the attached backend
// when it begins and when it ends (BeginUpdate, EndUpdate), so that a window changed in
// many places is shown once. A null component makes no run. The run ends with the backend
// it began with, and only while that backend is still attached.
class TUpdateBatch {
 public:
  explicit TUpdateBatch(TComponent* component);
  ~TUpdateBatch();
  TUpdateBatch(const TUpdateBatch&) = delete;
  TUpdateBatch& operator=(const TUpdateBatch&) = delete;

 private:
  TComponent* FComponent;
  TBackend* FBackend;  // null when no run began
};

// ---- User actions: what a backend calls when the user acts -------------------------------

// Presses the button (mouse, space bar, or Enter or Esc when it is its form's default or
// cancel button): runs its OnClick and passes its ModalResult to its form.
void UserClick(TButton& button);
// Chooses the menu item: runs its OnClick.
void UserClick(TMenuItem& item);
// Picks item `index` of the combo box's list: selects it and runs OnChange.
void UserPick(TComboBox& comboBox, int index);
// Types `text` into an editable combo box (csDropDown): sets Text and runs OnChange.
void UserEdit(TComboBox& comboBox, std::string text);
// Selects item `index` of the list box (-1 for none).
void UserSelect(TListBox& listBox, int index);
// Asks to close the form (its close box): a modal form ends as cancelled, any other form
// asks OnCloseQuery first; closing the main form ends the application's message loop.
void UserClose(TForm& form);
// Enter and Esc on a form: press its default or cancel button, if it has a visible one.
void UserPressEnter(TForm& form);
void UserPressEscape(TForm& form);

}  // namespace vessa
