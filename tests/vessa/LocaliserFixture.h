#pragma once

// The localiser tests run as a program does: the framework starts, then the localiser module,
// in a fresh temporary working directory that holds the language files; everything finishes
// in the reverse order, and the working directory and FormatSettings are given back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/controls/Application.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/WorkingDirectory.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/vessa/TestComponents.h"
#include "vessa/LangState.h"

namespace vessa::vessa_test {

// A text of a form, filed under (form name, property path); Font counts from 1, 0 for none.
struct TTextEntry {
  std::string Comp;
  std::string Path;
  std::string Str;
  std::uint16_t Font = 0;
};

// A message looked up by identifier.
struct TMessageEntry {
  std::uint16_t Ident;
  std::string Str;
};

struct TFontEntry {
  std::string Name;
  std::uint16_t Size;
  TFontStyles Style;
};

// What a test language file holds. Its locale block is the current FormatSettings with
// CurrencyString replaced, so that a test can see whether the block was applied.
struct TLangContent {
  std::vector<TTextEntry> Texts{};
  std::vector<TMessageEntry> Messages{};
  std::vector<TFontEntry> Fonts{};
  std::string CurrencyString = "Cur";
};

// Writes the language file `fileName` (in the working directory) with TvLangFileEdit.
void WriteLangFile(const std::string& fileName, const TLangContent& content);
// Writes bytes that no language file begins with.
void WriteBrokenFile(const std::string& fileName);

// Runs `action` and expects it to raise E with exactly `message`.
template <class E, class F>
void ExpectRaises(F&& action, std::string_view message) {
  try {
    action();
    ADD_FAILURE() << "nothing raised; expected: " << message;
  } catch (const E& error) {
    EXPECT_EQ(error.what(), message);
  }
}

class LocaliserFixture : public ::testing::Test {
 protected:
  LocaliserFixture();
  ~LocaliserFixture() override;

  // A form of class TTestForm read by the form reader from `text`, owned by the test.
  TComponentPtr<TTestForm> LoadForm(std::string_view text);
  // An empty form named `name`, built in code.
  TComponentPtr<TTestForm> NewForm(const std::string& name);

  const std::filesystem::path& TempDir() const { return FTempDir.Path(); }

 private:
  TFormatSettings FSavedSettings = FormatSettings;
  // Removed after the working directory is restored.
  test::TTemporaryDirectory FTempDir{"vessa-test"};
  std::optional<TWorkingDirectory> FWorkingDirectory;
  std::optional<TFrameworkScope> FFramework;
  std::optional<TVessaModuleScope> FLocaliser;
};

}  // namespace vessa::vessa_test
