/*
 * Checks that an update batch tells the attached backend when a run of changes on a form begins
 * and ends, with one begin and one end for each nested level. It also checks that the end goes
 * only to the backend that saw the begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "tests/support/RecordingBackend.h"

namespace vessa {
namespace {

using test::TRecordingBackend;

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
  // A batch for no form sends nothing.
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
    // Swapping the backend mid-batch means neither backend hears the end: first got only the
    // begin.
    AttachBackend(&second);
  }
  {
    AttachBackend(nullptr);
    // A batch begun with no backend sends nothing, even though second is attached when it ends.
    const TUpdateBatch batch(&form);
    AttachBackend(&second);
  }
  AttachBackend(nullptr);
  EXPECT_EQ(first.Log, std::vector<std::string>{"begin Form1"});
  EXPECT_TRUE(second.Log.empty());
}

}  // namespace
}  // namespace vessa
