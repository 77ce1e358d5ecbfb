// The demonstration program: the two forms in real Qt windows.
//
//   vessa_demo                     runs in a window; the language files are read from the
//                                  working directory
//   vessa_demo --screenshots DIR   writes both forms in each language as PNG files into DIR
//                                  and exits, without a display
//   vessa_demo --review DIR        reviews both forms in every language whose file DIR holds,
//                                  without a display: pictures, HTML pages and review.json
//                                  in DIR; exits with 1 when a real language has a clipped
//                                  text or a leftover (qtreview/ReviewCommand.h)
//
// VESSA_LAYOUT_REPORT=FILE makes every switch of language add the windows' layout problems
// to FILE (qtreview/LayoutReport.h).
//
// Qt's platform is chosen the usual way (QT_QPA_PLATFORM, else the desktop's).

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "demo/About.h"
#include "demo/DemoApplication.h"
#include "demo/DemoScreenshots.h"
#include "demo/demomain.h"
#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "qtreview/LayoutReport.h"
#include "qtreview/ReviewCommand.h"

namespace {

using namespace vessa;
using namespace vessa::demo;

// Renders off the screen, so error boxes, which would wait for a user, go to the standard
// error stream instead.
int SaveScreenshots(const std::string& directory) {
  TQtBackend backend(TQtDisplay::Offscreen);
  TDemoApplication demo(&backend);
  try {
    demo.CreateForms();
    for (const std::string& path : SaveDemoScreenshots(backend, directory)) {
      std::cout << path << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << "vessa_demo: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

// The forms load their first language from the review's directory, so that no empty
// language file is left behind where the program was started.
int Review(const std::string& directory) {
  TQtBackend backend(TQtDisplay::Offscreen);
  TDemoApplication demo(&backend);
  try {
    const std::string absolute = std::filesystem::absolute(directory).string();
    std::filesystem::current_path(absolute);
    demo.CreateForms();
    return RunReviewCommand(absolute, {&backend.WindowFor(*Form1), &backend.WindowFor(*AboutBox)});
  } catch (const std::exception& error) {
    std::cerr << "vessa_demo: " << error.what() << '\n';
    return 2;
  }
}

int RunInWindow() {
  try {
    TQtBackend backend;
    return RunDemo(backend, StartLayoutReport);
  } catch (const std::exception& error) {
    // Only a failure of Qt itself gets here; the program's own errors are shown in boxes.
    std::cerr << "vessa_demo: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return RunInWindow();
  if (argc == 3 && std::string_view(argv[1]) == "--screenshots") return SaveScreenshots(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--review") return Review(argv[2]);
  std::cerr << "usage: vessa_demo [--screenshots DIR | --review DIR]\n";
  return 2;
}
