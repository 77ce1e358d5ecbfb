#pragma once

// Formatting tests start from the default settings, whatever the machine's locale, and give
// the process its settings back afterwards.

#include <gtest/gtest.h>

#include "platform/runtime/FormatSettings.h"

namespace vessa {

class FormatSettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings = TFormatSettings{}; }
  void TearDown() override { FormatSettings = FSaved; }

 private:
  TFormatSettings FSaved = FormatSettings;
};

}  // namespace vessa
