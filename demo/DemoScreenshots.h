#pragma once

// Pictures of the demonstration's forms in each of its languages, for the program's
// --screenshots option and for tests.

#include <string>
#include <vector>

#include "platform/backends/qt/QtBackend.h"

namespace vessa::demo {

// The languages the main form's menu offers, in menu order.
inline constexpr const char* kDemoLanguages[] = {"english", "russian", "ukrainian"};

// Switches the running demonstration (Form1 and AboutBox exist) to each language of the
// menu in turn and writes both forms as PNG files into `directory`, which is created when
// missing: Form1-english.png, AboutBox-english.png, ... Gives the paths written. A language
// that cannot be set, or a file that cannot be written, raises.
std::vector<std::string> SaveDemoScreenshots(TQtBackend& backend, const std::string& directory);

}  // namespace vessa::demo
