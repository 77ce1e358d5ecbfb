/*
 * Publishes the push button's properties and implements its style setters and Click, which hands
 * the modal result to the form before running OnClick.
 */
#include "platform/controls/Button.h"

#include "platform/controls/Form.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TButton,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Default", &Self::Default, &Self::SetDefault).DefaultValue(false),
  Property("Cancel", &Self::Cancel, &Self::SetCancel).DefaultValue(false),
  Property("ModalResult", &Self::ModalResult, &Self::SetModalResult).DefaultValue(TModalResult::mrNone),
  Property("OnClick", &Self::OnClick, &Self::SetOnClick))
// clang-format on

TButton::TButton(TComponent* owner) : TWinControl(owner) {}

void TButton::SetDefault(bool value) {
  // Setting an unchanged value sends no Style notification.
  if (value == FDefault) return;
  FDefault = value;
  Changed(TChange::Style);
}

void TButton::SetCancel(bool value) {
  if (value == FCancel) return;
  FCancel = value;
  Changed(TChange::Style);
}

void TButton::Click() {
  if (FModalResult != TModalResult::mrNone) {
    // The result reaches the form before OnClick runs; a button with no parent form only runs
    // OnClick.
    if (TForm* form = ParentForm()) form->SetModalResult(FModalResult);
  }
  FOnClick(this);
}

}  // namespace vessa
