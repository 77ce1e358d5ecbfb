#pragma once

// TButton: a push button. Pressing it runs OnClick and passes its ModalResult, when it has
// one, to its form, which ends the form's modal loop.

#include "platform/classes/Event.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/WinControl.h"

namespace vessa {

class TButton : public TWinControl {
  VESSA_PUBLISHED_CLASS(TButton, TWinControl)

 public:
  explicit TButton(TComponent* owner);

  const std::string& Caption() const { return GetText(); }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }
  // The default button is pressed by Enter on its form, the cancel button by Esc.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult result) { FModalResult = result; }

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent event) { FOnClick = std::move(event); }

  // Presses the button: a ModalResult other than mrNone goes to the button's form, then
  // OnClick runs.
  void Click();

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = TModalResult::mrNone;
  TNotifyEvent FOnClick;
};

}  // namespace vessa
