#pragma once

// A framework started with a headless backend, for tests that act as the user.

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Application.h"

namespace vessa {

class ControlsFixture : public ::testing::Test {
 protected:
  // Declared first: the framework goes before the backend it uses.
  THeadlessBackend Backend;
  TFrameworkScope Framework{&Backend};
};

}  // namespace vessa
