#pragma once

// The framework's modal message dialog: a caption and an icon by the dialog's kind, a text,
// and a row of buttons with the framework's captions, one of them the default (Enter) and
// one the cancel button (Esc).

#include <string>
#include <vector>

#include "platform/controls/ControlTypes.h"

namespace vessa {

// One button of a message dialog.
struct TMessageDialogButton {
  TMsgDlgBtn Kind = TMsgDlgBtn::mbOK;
  std::string Caption;  // "&Yes", "&No", "OK", "Cancel", ...; "&" marks the accelerator
  TModalResult Result = TModalResult::mrNone;
};

// What a backend shows: everything is decided by the model.
struct TMessageDialog {
  TMsgDlgType Type = TMsgDlgType::mtCustom;  // gives the icon: warning, error, information,
                                             // question mark, none
  std::string Caption;
  std::string Text;
  std::vector<TMessageDialogButton> Buttons;  // in the order shown
  int DefaultButton = -1;                     // index into Buttons pressed by Enter, or -1
  int CancelButton = -1;                      // index into Buttons pressed by Esc, or -1
};

// The dialog that MessageDlg shows. The caption follows the kind: "Warning", "Error",
// "Information", "Confirm", and the application's title for mtCustom. The default button
// is OK, else Yes, else the first; the cancel button is Cancel, else No, else OK, else none.
TMessageDialog CreateMessageDialog(const std::string& text, TMsgDlgType type,
                                   TMsgDlgButtons buttons);

// Shows the message dialog through the backend and returns the result of the button
// pressed, mrCancel when it was closed by its close box or when no backend is attached.
// `helpContext` is accepted for compatibility; there is no help system to open.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext);

}  // namespace vessa
