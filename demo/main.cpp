// The demonstration program: the two forms in real Qt windows.
//
//   vessa_demo                     runs in a window; the language files are read from the
//                                  working directory
//   vessa_demo --screenshots DIR   writes both forms in each language as PNG files into DIR
//                                  and exits, without a display
//
// Qt's platform is chosen the usual way (QT_QPA_PLATFORM, else the desktop's).

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "demo/DemoApplication.h"
#include "demo/DemoScreenshots.h"
#include "platform/backends/qt/QtBackend.h"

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

int RunInWindow() {
  try {
    TQtBackend backend;
    return RunDemo(backend);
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
  std::cerr << "usage: vessa_demo [--screenshots DIR]\n";
  return 2;
}
