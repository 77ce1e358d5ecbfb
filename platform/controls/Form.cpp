/*
 * Implements forms: the properties that form storage writes, the frame sizes that convert between
 * outer and client size, and showing, closing and the modal loop. ShowModal, SetModalResult and
 * Close share FModal and FModalResult. While the loop runs, Close and SetModalResult only set a
 * result and ask the backend to end its modal run; the loop then asks CloseQuery. The border style
 * and menu setters also report Bounds, because they change the frame and so the client area.
 */
#include "platform/controls/Form.h"

#include "platform/controls/Application.h"
#include "platform/controls/MainMenu.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TForm,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("BorderIcons", &Self::BorderIcons, &Self::SetBorderIcons).DefaultValue(kDefaultBorderIcons.Bits()),
  Property("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle).DefaultValue(TFormBorderStyle::bsSizeable),
  Property("ClientWidth", &Self::ClientWidth, &Self::SetClientWidth).NotStored(),
  Property("ClientHeight", &Self::ClientHeight, &Self::SetClientHeight).NotStored(),
  Property("Position", &Self::Position, &Self::SetPosition).DefaultValue(TPosition::poDesigned),
  Property("Visible", &Self::Visible, &Self::SetVisible).DefaultValue(false),
  Property("ParentFont", &Self::ParentFont, &Self::SetParentFont).NotStored(),
  Property("Menu", &Self::Menu, &Self::SetMenu),
  Property("OnCreate", &Self::OnCreate, &Self::SetOnCreate),
  Property("OnCloseQuery", &Self::OnCloseQuery, &Self::SetOnCloseQuery))
// clang-format on

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // A form starts hidden and keeps its own font, since it has no parent to follow.
  SetVisible(false);
  SetParentFont(false);
}

// Example: a bsSizeable form 300 wide loses 2 * 4 = 8 to its borders, so ClientWidth is 292.
int TForm::ClientWidth() const { return Width() - FrameWidth(); }

void TForm::SetClientWidth(int value) { SetWidth(value + FrameWidth()); }

int TForm::ClientHeight() const { return Height() - FrameHeight(); }

void TForm::SetClientHeight(int value) { SetHeight(value + FrameHeight()); }

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  Changed(TChange::Style);
  Changed(TChange::Bounds);
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == FBorderIcons) return;
  FBorderIcons = icons;
  Changed(TChange::Style);
}

void TForm::SetPosition(TPosition position) {
  if (position == FPosition) return;
  FPosition = position;
  Changed(TChange::Style);
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == FMenu) return;
  FMenu = menu;
  Changed(TChange::Menu);
  Changed(TChange::Bounds);
}

TModalResult TForm::ShowModal() {
  // FModal also rejects a second ShowModal on a form whose loop is already running.
  if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  // Whatever ends the loop, also an exception, leaves the form hidden and modeless.
  struct TModalScope {
    TForm& Form;
    explicit TModalScope(TForm& form) : Form(form) {
      Form.FModal = true;
      Form.FModalResult = TModalResult::mrNone;
      Form.Show();
    }
    ~TModalScope() {
      Form.FModal = false;
      Form.Hide();
    }
  } scope(*this);
  for (;;) {
    if (TBackend* backend = CurrentBackend()) backend->RunModal(*this);
    // RunModal returning with no result means the backend stopped without one, or that there is no
    // backend at all.
    if (FModalResult == TModalResult::mrNone) {
      // No more input can come: the form ends as closed, without asking.
      FModalResult = TModalResult::mrCancel;
      break;
    }
    if (CloseQuery()) break;
    // Clearing the refused result lets the next RunModal wait for a new one; without it, the loop
    // would ask OnCloseQuery again at once.
    FModalResult = TModalResult::mrNone;
  }
  return FModalResult;
}

void TForm::Close() {
  // In a modal form the result alone ends the loop; ShowModal then asks OnCloseQuery and hides the
  // form.
  if (FModal) {
    SetModalResult(TModalResult::mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  Hide();
  // FrameworkStarted guards the Application call, so a form closed before the framework starts
  // only hides.
  if (FrameworkStarted() && Application().MainForm() == this) Application().Terminate();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  FOnCloseQuery(this, canClose);
  return canClose;
}

void TForm::SetModalResult(TModalResult result) {
  FModalResult = result;
  // On a modeless form, or for mrNone, the result is only stored.
  if (!FModal || result == TModalResult::mrNone) return;
  if (TBackend* backend = CurrentBackend()) backend->EndModal(*this);
}

void TForm::DoCreate() { FOnCreate(this); }

void TForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  TWinControl::GetChildren(proc, root);
  // Only when the form itself is the root are its parentless owned components added after its
  // controls.
  if (root != this) return;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (component->GetParentComponent() == nullptr) proc(component);
  }
}

void TForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // SetMenu(nullptr) also reports Bounds, so the client area takes back the menu bar's height.
  if (operation == TOperation::Remove && component == FMenu) SetMenu(nullptr);
}

int TForm::FrameWidth() const {
  return FBorderStyle == TFormBorderStyle::bsNone ? 0 : 2 * kBorderWidth;
}

int TForm::FrameHeight() const {
  // Example: bsSizeable with a menu gives 2 * 4 + 23 + 20 = 51, so a form 400 high has a
  // ClientHeight of 349.
  const int frame =
      FBorderStyle == TFormBorderStyle::bsNone ? 0 : 2 * kBorderWidth + kCaptionHeight;
  return frame + (FMenu != nullptr ? kMenuBarHeight : 0);
}

}  // namespace vessa
