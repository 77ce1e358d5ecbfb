#pragma once

// The About box, built in code without a .ui file: its texts reach the language files
// through CaptureQtWindow (the program's --capture option), and its localiser translates it
// into the current language as soon as it is made.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vessa::qtdemo {

class TAboutDialog : public QDialog {
 public:
  explicit TAboutDialog(QWidget* parent = nullptr);

  QLabel* ProductLabel;
  QLabel* DescriptionLabel;
  // Today's date in the language's locale; it has no objectName, so it is not translated.
  QLabel* DateLabel;
  QPushButton* CloseButton;

 private:
  void ShowDate();
};

}  // namespace vessa::qtdemo
