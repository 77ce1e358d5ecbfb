#pragma once

// The stored descriptions of the demonstration's forms (demo/forms/*.vfm), built into the
// program by the build, so that it needs no form files at run time.

#include <string_view>

namespace vessa::demo {

// The text of demo/forms/`fileName` ("demomain.vfm"), or an empty view when the program
// holds no such form.
std::string_view StoredFormText(std::string_view fileName);

}  // namespace vessa::demo
