#pragma once

// A headless backend that records what it is told of a form's controls: the runs of changes
// (begin and end, by component name) and the caption and font changes inside them.

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"

namespace vessa::test {

class TRecordingBackend : public THeadlessBackend {
 public:
  void BeginUpdate(TComponent& component) override { Log.push_back("begin " + component.Name()); }
  void EndUpdate(TComponent& component) override { Log.push_back("end " + component.Name()); }
  void Changed(TComponent& component, TChange change) override {
    if (change == TChange::Caption) Log.push_back("caption " + component.Name());
    if (change == TChange::Font) Log.push_back("font " + component.Name());
  }

  std::vector<std::string> Log;
};

}  // namespace vessa::test
