/*
 * Builds the model of a message dialog from a dialog kind, a text and a set of buttons, and hands
 * it to the backend to show. CreateMessageDialog takes the caption from DialogCaption and copies
 * the requested buttons out of kButtons in that table's order. It then picks the Enter and Esc
 * buttons with FirstOf. MessageDlg only builds the model and returns what the backend reports.
 */
#include "platform/controls/MessageDialog.h"

#include "platform/controls/Application.h"
#include "platform/controls/Backend.h"

namespace vessa {

namespace {

// One row of kButtons, copied into a TMessageDialogButton for each kind the caller asks for.
struct TButtonInfo {
  TMsgDlgBtn Kind;
  const char* Caption;
  TModalResult Result;
};

// Every button in the order a dialog shows them.
constexpr TButtonInfo kButtons[] = {
    {TMsgDlgBtn::mbYes, "&Yes", TModalResult::mrYes},
    {TMsgDlgBtn::mbNo, "&No", TModalResult::mrNo},
    {TMsgDlgBtn::mbOK, "OK", TModalResult::mrOk},
    {TMsgDlgBtn::mbCancel, "Cancel", TModalResult::mrCancel},
    {TMsgDlgBtn::mbAbort, "&Abort", TModalResult::mrAbort},
    {TMsgDlgBtn::mbRetry, "&Retry", TModalResult::mrRetry},
    {TMsgDlgBtn::mbIgnore, "&Ignore", TModalResult::mrIgnore},
    {TMsgDlgBtn::mbAll, "&All", TModalResult::mrAll},
    {TMsgDlgBtn::mbNoToAll, "N&o to All", TModalResult::mrNoToAll},
    {TMsgDlgBtn::mbYesToAll, "Yes to &All", TModalResult::mrYesToAll},
};

std::string DialogCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirm";
    case TMsgDlgType::mtCustom:
      break;
  }
  // Only mtCustom reaches here; the application's title is read only once the framework has
  // started, otherwise the caption is empty.
  return FrameworkStarted() ? Application().Title() : std::string();
}

// The index of the first of `kinds` that the dialog carries, or -1.
int FirstOf(const TMessageDialog& dialog, std::initializer_list<TMsgDlgBtn> kinds) {
  for (TMsgDlgBtn kind : kinds) {
    for (std::size_t i = 0; i < dialog.Buttons.size(); ++i) {
      if (dialog.Buttons[i].Kind == kind) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

TMessageDialog CreateMessageDialog(const std::string& text, TMsgDlgType type,
                                   TMsgDlgButtons buttons) {
  TMessageDialog dialog;
  dialog.Type = type;
  dialog.Caption = DialogCaption(type);
  dialog.Text = text;
  // Walking the table rather than the set fixes the order: asking for Cancel and OK still shows OK
  // first.
  for (const TButtonInfo& info : kButtons) {
    if (buttons.Contains(info.Kind))
      dialog.Buttons.push_back({info.Kind, info.Caption, info.Result});
  }
  // Example: Yes and No give no OK, so Yes at index 0 is the default, and No at index 1 is the
  // cancel button.
  dialog.DefaultButton = FirstOf(dialog, {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes});
  // Abort, Retry and Ignore match none of OK or Yes, so the default falls back to index 0 (Abort),
  // while the cancel button below stays -1.
  if (dialog.DefaultButton < 0 && !dialog.Buttons.empty()) dialog.DefaultButton = 0;
  // OK may be both buttons: a dialog with OK alone gets 0 as its default and as its cancel button.
  dialog.CancelButton = FirstOf(dialog, {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK});
  return dialog;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int /*helpContext*/) {
  const TMessageDialog dialog = CreateMessageDialog(text, type, buttons);
  TBackend* backend = CurrentBackend();
  // With no backend the call answers as if the dialog had been closed.
  return backend != nullptr ? backend->ShowMessageDialog(dialog) : TModalResult::mrCancel;
}

}  // namespace vessa
