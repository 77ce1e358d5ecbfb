#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"

namespace vessa {
namespace {

// Records the runs it is told of, and the changes reported inside them.
class TRecordingBackend : public THeadlessBackend {
 public:
  void BeginUpdate(TComponent& component) override { Log.push_back("begin " + component.Name()); }
  void EndUpdate(TComponent& component) override { Log.push_back("end " + component.Name()); }
  void Changed(TComponent& component, TChange change) override {
    if (change == TChange::Caption) Log.push_back("caption " + component.Name());
  }

  std::vector<std::string> Log;
};

TEST(UpdateBatchTest, TellsTheBackendWhenARunBeginsAndEnds) {
  TForm form(nullptr);
  form.SetName("Form1");
  auto* label = new TLabel(&form);
  label->SetName("Label1");
  TRecordingBackend backend;
  AttachBackend(&backend);
  {
    const TUpdateBatch outer(&form);
    const TUpdateBatch inner(&form);
    label->SetCaption("text");
  }
  const TUpdateBatch none(nullptr);
  EXPECT_EQ(backend.Log, (std::vector<std::string>{"begin Form1", "begin Form1", "caption Label1",
                                                   "end Form1", "end Form1"}));
  AttachBackend(nullptr);
}

TEST(UpdateBatchTest, EndsOnlyWithTheBackendItBeganWith) {
  TRecordingBackend first;
  TRecordingBackend second;
  TForm form(nullptr);
  form.SetName("Form1");
  AttachBackend(&first);
  {
    const TUpdateBatch batch(&form);
    AttachBackend(&second);
  }
  {
    AttachBackend(nullptr);
    const TUpdateBatch batch(&form);
    AttachBackend(&second);
  }
  AttachBackend(nullptr);
  EXPECT_EQ(first.Log, std::vector<std::string>{"begin Form1"});
  EXPECT_TRUE(second.Log.empty());
}

}  // namespace
}  // namespace vessa
