// The demonstration program: the two forms in real Qt windows.
//
//   vessa_demo                     runs in a window; the language files are read from the
//                                  working directory
//   vessa_demo --screenshots DIR   writes both forms in each language as PNG files into DIR
//                                  and exits, without a display
//
// Qt's own options (-platform, -style, ...) are accepted as well.

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "demo/DemoApplication.h"
#include "demo/DemoScreenshots.h"
#include "platform/backends/qt/QtBackend.h"

namespace {

using namespace vessa;
using namespace vessa::demo;

constexpr const char* kUsage = "usage: vessa_demo [--screenshots DIR]";

// The directory of --screenshots, when the command line asks for pictures.
std::optional<std::string> ScreenshotDirectory(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshots") == 0) return std::string(argv[i + 1]);
  }
  return std::nullopt;
}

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

}  // namespace

int main(int argc, char** argv) {
  if (const auto directory = ScreenshotDirectory(argc, argv)) {
    if (argc != 3) {
      std::cerr << kUsage << '\n';
      return 2;
    }
    return SaveScreenshots(*directory);
  }
  try {
    TQtBackend backend(argc, argv);
    if (argc > 1) {
      std::cerr << "vessa_demo: unknown argument " << argv[1] << '\n' << kUsage << '\n';
      return 2;
    }
    return RunDemo(backend);
  } catch (const std::exception& error) {
    // Only a failure of Qt itself gets here; the program's own errors are shown in boxes.
    std::cerr << "vessa_demo: " << error.what() << '\n';
    return 1;
  }
}
