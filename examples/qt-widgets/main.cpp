// The Qt Widgets demonstration: one Designer form and one dialog built in code, translated
// into English, Russian and Ukrainian by Vessa, with no retranslateUi call anywhere.
//
//   vessa_qt_demo                     the main window
//   vessa_qt_demo --screenshots DIR   both windows in each language as PNG files in DIR
//   vessa_qt_demo --capture DIR       the About box's texts into DIR/english.lng (the build)

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>

#include "DemoModes.h"
#include "MainWindow.h"
#include "vessa/LangState.h"

int main(int argc, char** argv) {
  using namespace vessa;
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const bool withDirectory =
      arguments.size() == 3 && (arguments[1] == "--screenshots" || arguments[1] == "--capture");
  if (arguments.size() != 1 && !withDirectory) {
    std::cerr << "usage: vessa_qt_demo [--screenshots DIR | --capture DIR]\n";
    return 2;
  }
  try {
    TVessaModuleScope localiser;
    if (withDirectory && arguments[1] == "--capture") {
      qtdemo::CaptureAboutBox(arguments[2]);
      return 0;
    }
    const QString directory = withDirectory ? QFileInfo(arguments[2]).absoluteFilePath() : "";
    // The language files lie beside the program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (withDirectory) {
      qtdemo::SaveScreenshots(directory);
      return 0;
    }
    qtdemo::TMainWindow window;
    window.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    std::cerr << "vessa_qt_demo: " << e.what() << "\n";
    return 1;
  }
}
