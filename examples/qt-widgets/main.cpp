// The Qt Widgets demonstration: one Designer form and one dialog built in code, translated
// into English, Russian and Ukrainian by Vessa, with no retranslateUi call anywhere.
//
//   vessa_qt_demo                     the main window
//   vessa_qt_demo --screenshots DIR   both windows in each language as PNG files in DIR
//   vessa_qt_demo --capture DIR       the About box's texts into DIR/english.lng (the build)
//   vessa_qt_demo --review DIR        both windows in every language whose file DIR holds,
//                                     off the screen: pictures, HTML pages and review.json in
//                                     DIR; exits with 1 when a real language has a clipped
//                                     text or a leftover (qtreview/ReviewCommand.h)
//
// VESSA_LAYOUT_REPORT=FILE makes every switch of language add the windows' layout problems
// to FILE (qtreview/LayoutReport.h).

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <string_view>

#include "DemoModes.h"
#include "MainWindow.h"
#include "qtreview/LayoutReport.h"
#include "vessa/LangState.h"

int main(int argc, char** argv) {
  using namespace vessa;
  // A review renders off the screen, whatever display there is.
  if (argc == 3 && std::string_view(argv[1]) == "--review") qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const bool withDirectory =
      arguments.size() == 3 && (arguments[1] == "--screenshots" || arguments[1] == "--capture" ||
                                arguments[1] == "--review");
  if (arguments.size() != 1 && !withDirectory) {
    std::cerr << "usage: vessa_qt_demo [--screenshots DIR | --capture DIR | --review DIR]\n";
    return 2;
  }
  try {
    TVessaModuleScope localiser;
    if (withDirectory && arguments[1] == "--capture") {
      qtdemo::CaptureAboutBox(arguments[2]);
      return 0;
    }
    const QString directory = withDirectory ? QFileInfo(arguments[2]).absoluteFilePath() : "";
    if (withDirectory && arguments[1] == "--review") return qtdemo::Review(directory);
    // The language files lie beside the program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (withDirectory) {
      qtdemo::SaveScreenshots(directory);
      return 0;
    }
    StartLayoutReport();
    qtdemo::TMainWindow window;
    window.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    std::cerr << "vessa_qt_demo: " << e.what() << "\n";
    return 1;
  }
}
