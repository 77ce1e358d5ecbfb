// Feeds arbitrary text to the form reader, as the designer loads a stored form. Whatever the
// text, the reader either refuses it with one of the framework's errors, leaving nothing
// behind, or loads it; what the designer then writes reads back, and writes the same again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Application.h"
#include "platform/designer/FormDesigner.h"

namespace {

constexpr const char* kFileName = "fuzz.vfm";

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The framework lives for the whole run: the controls' classes and a backend without windows.
  static vessa::THeadlessBackend backend;
  vessa::StartFramework(&backend);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string written;
  try {
    vessa::TFormDesigner designer(text, kFileName);
    written = designer.Write();
  } catch (const vessa::Exception&) {
    return 0;
  }
  // What the designer wrote is a form it reads without complaint, and writes unchanged.
  vessa::TFormDesigner again(written, kFileName);
  Check(again.Write() == written);
  return 0;
}
