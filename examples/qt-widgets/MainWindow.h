#pragma once

// The demonstration's main window: a Qt Designer form compiled by uic, translated by a
// TvQtLocaliser. It never calls retranslateUi and handles no change events; the Language
// menu sets the language of the whole program.

#include <QMainWindow>
#include <string>

#include "Messages.h"
#include "ui_MainWindow.h"

namespace vessa {
class TvQtLocaliser;
}

namespace vessa::qtdemo {

class TMainWindow : public QMainWindow {
 public:
  explicit TMainWindow(QWidget* parent = nullptr);

  Ui::MainWindow Form;
  TvQtLocaliser* Localiser;

 private:
  // Checks the Language menu's entry of the current language and shows the file count.
  void CheckCurrentLanguage();
  // Shows in the status bar how many rows the Files tab lists, in the current language.
  void ShowFileCount();
  void ShowAbout();
};

// The demonstration's languages, by their file names: english, russian, ukrainian.
inline constexpr const char* kLanguages[] = {"english", "russian", "ukrainian"};

}  // namespace vessa::qtdemo
