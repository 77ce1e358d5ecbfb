/*
 * Catches only std::exception: one thrown by the act is shown in a modal error box with a single
 * OK button, and the call returns normally.
 */
#include "platform/backends/qt/QtUserAct.h"

#include <exception>

#include "platform/backends/qt/QtMessageBox.h"
#include "platform/controls/MessageDialog.h"

namespace vessa {

void ActAsUser(const std::function<void()>& act) {
  try {
    act();
  } catch (const std::exception& error) {
    TMessageDialog dialog =
        CreateMessageDialog(error.what(), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK});
    TQtMessageBox box(dialog);
    box.Run();
  }
}

}  // namespace vessa
