#pragma once

// Shared by the Qt localiser tests: a Qt application on the offscreen platform, and a
// fixture that runs the localiser module in a fresh temporary working directory where the
// tests write their language files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "platform/runtime/WorkingDirectory.h"
#include "tests/support/TemporaryDirectory.h"
#include "vessa/LangState.h"

namespace vessa::qt_test {

// The one application of the test program; it lives until the program ends.
inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "qtwidgets_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

struct TTextEntry {
  std::string Window;
  std::string Path;
  std::string Str;
  std::uint16_t Font = 0;  // from 1; 0 for none
};

struct TFontEntry {
  std::string Name;
  std::uint16_t Size;
  TFontStyles Style;
};

class QtLocaliserFixture : public ::testing::Test {
 protected:
  QtLocaliserFixture() { TestApplication(); }
  ~QtLocaliserFixture() override { QLocale::setDefault(FSavedLocale); }

  // Writes `name`.lng into the working directory.
  static void WriteLang(const std::string& name, const std::vector<TTextEntry>& texts,
                        const std::vector<TFontEntry>& fonts = {}) {
    TvLangFileEdit file(std::filesystem::absolute(name + ".lng").string(), TvLangFile::NoLoad);
    file.CaptureLocale();
    for (const TFontEntry& font : fonts) file.AddFont(font.Name, font.Size, font.Style);
    for (const TTextEntry& text : texts) {
      file.AddPropStr(file.LastIdent() + 1, text.Window, text.Path, text.Str, text.Font);
    }
    file.Save();
  }

  QLocale FSavedLocale;
  test::TTemporaryDirectory FDir{"vessa-qt"};
  TWorkingDirectory FWorkingDirectory{FDir.Path()};
  TVessaModuleScope FModule;
};

}  // namespace vessa::qt_test
