#pragma once

// The demonstration's tests run the program's own start-up and shut-down with the headless
// backend acting as the user, in a fresh temporary working directory that holds copies of
// the language files the build made (english.lng, russian.lng, ukrainian.lng).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "demo/About.h"
#include "demo/DemoApplication.h"
#include "demo/demomain.h"
#include "langfile/LangFile.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/WorkingDirectory.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa::demo_test {

using namespace vessa::demo;

inline const std::initializer_list<const char*> kAllLanguages = {"english", "russian", "ukrainian"};

// The language file `language`.lng as the build made it.
std::unique_ptr<TvLangFile> ReadBuiltLangFile(const std::string& language);

// The text that the property path `path` names below `form`, reached as the property walk
// reaches it: owned components by name, nested objects by property name, "Text" for a whole
// string list.
std::string TextAt(const TComponent& form, std::string_view path);

// Expects every text that the built file of `language` holds for Form1 and AboutBox to be
// on the forms.
void ExpectFormsShow(const std::string& language);

// Which of the three language items carry a check mark, as "english russian ukrainian"
// with "-" for an item without one: "X - -".
std::string CheckMarks();

class DemoFixture : public ::testing::Test {
 protected:
  DemoFixture();
  ~DemoFixture() override;

  // Copies the built files of `languages` into the working directory.
  void CopyLanguages(std::initializer_list<const char*> languages = kAllLanguages);
  // Copies the built file of `language` into the working directory as `fileName`.
  void CopyLanguageAs(const std::string& language, const std::string& fileName);
  // The program's start-up: the modules, then Form1 and AboutBox.
  void Start();
  // Start-up, then the message loop shows the main form and returns at once, so that the
  // test can act on it.
  void StartShown();
  // Queues `actions` for the loops, then runs the message loop until they are done.
  void RunScript(std::initializer_list<std::function<void()>> actions);

  const std::filesystem::path& WorkDir() const { return FWorkDir.Path(); }

  // Declared before the program, so it outlives it.
  THeadlessBackend Backend;
  std::optional<TDemoApplication> Demo;

 private:
  TFormatSettings FSavedSettings = FormatSettings;
  test::TTemporaryDirectory FWorkDir;  // removed after the working directory is restored
  std::optional<TWorkingDirectory> FWorkingDirectory;
};

}  // namespace vessa::demo_test
