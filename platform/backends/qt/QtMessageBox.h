#pragma once

// TQtMessageBox: the modal message dialog of the model (TMessageDialog) as a Qt dialog.
// Everything it shows comes from the model: the caption, the text, the icon of its kind and
// the buttons with their captions in their order. Enter presses the default button (or the
// button that has the focus), Esc the cancel button, and the close box ends it as mrCancel.
// QMessageBox is not used because it orders buttons by role and turns the close box into
// the Esc button.

#include <QDialog>
#include <vector>

#include "platform/controls/MessageDialog.h"

class QBoxLayout;
class QPushButton;

namespace vessa {

class TQtMessageBox : public QDialog {
  Q_OBJECT

 public:
  explicit TQtMessageBox(const TMessageDialog& dialog, QWidget* parent = nullptr);

  // Shows the box modally, centred on the screen, and returns the Result of the button that
  // was pressed, or mrCancel when the box was closed.
  TModalResult Run();

  // The buttons in the model's order.
  const std::vector<QPushButton*>& Buttons() const { return FButtons; }

  // The close box ends the box as mrCancel.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void AddButtons(const TMessageDialog& dialog, QBoxLayout& row);
  void CentreOnScreen();

  std::vector<QPushButton*> FButtons;  // children of the dialog
  int FCancelButton = -1;
  TModalResult FResult = TModalResult::mrCancel;
};

}  // namespace vessa
