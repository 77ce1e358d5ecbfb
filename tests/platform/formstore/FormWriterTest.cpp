#include <gtest/gtest.h>

#include "platform/formstore/FormReader.h"
#include "platform/formstore/FormWriter.h"
#include "tests/platform/formstore/TestComponents.h"

namespace vessa::formstore_test {
namespace {

// Everything the format has: nesting, a nested font, named and plain numbers, a string
// list, binary data, a collection with a reference inside, a reference, an event, escapes
// and UTF-8. It is written exactly as the writer writes it.
constexpr std::string_view kForm = R"(object Form1: TFsForm
  Caption = "Main \"form\"\n\t\\ \x01"
  Color = clAppWorkSpace
  Tag = -7
  Font.Name = "Arial"
  Font.Size = 12
  Font.Style = [fsBold, fsStrikeOut]
  Font.Color = clNavy
  Menu = Menu1
  OnClose = FormClose
  object Panel1: TFsPanel
    Caption = "Панель"
    object Label1: TFsLabel
      Font.Name = "MS Sans Serif"
      Font.Size = 8
      Font.Style = []
      Font.Color = 1193046
      Items = (
        "English"
        ""
        "Українська"
      )
      Data = {
        000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
        FF
      }
      Visible = False
    end
  end
  object List1: TFsList
    Columns = <
      item
        Caption = "Name"
        Width = 100
        Menu = Menu1
      end
      item
        Width = 0
      end
    >
  end
  object Menu1: TFsMenu
  end
  object TFsMenu
  end
end
)";

class FormWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }
};

TEST_F(FormWriterTest, WritesWhatItReadsAndReadsWhatItWrote) {
  TFsForm form;
  ReadForm(form, kForm, "form.vfm");
  EXPECT_EQ(WriteForm(form), kForm);

  TFsForm copy;
  ReadForm(copy, WriteForm(form), "copy.vfm");
  EXPECT_EQ(WriteForm(copy), kForm);
  ASSERT_NE(copy.Label1, nullptr);
  EXPECT_EQ(copy.Label1->Items()->Text(), "English\r\n\r\nУкраїнська\r\n");
  EXPECT_EQ(copy.Label1->Data().size(), 33u);
  EXPECT_EQ(copy.Menu(), copy.FindComponent("Menu1"));
  copy.OnClose()(&copy);
  EXPECT_EQ(copy.Closes, 1);
}

TEST_F(FormWriterTest, LeavesOutWhatCannotOrNeedNotBeReadBack) {
  TFsForm form;
  form.SetName("Form1");
  TFsForm other;
  auto* menu = new TFsMenu(&other);
  menu->SetName("Foreign");
  form.SetMenu(menu);                              // not findable from Form1
  form.SetOnClose(TNotifyEvent([](TObject*) {}));  // bound from code
  auto* unnamed = new TFsMenu(&form);
  unnamed->SetParentComponent(&form);
  const std::string text = WriteForm(form);
  // Name is in the header, Version is read-only, Caption is empty, Font is always written.
  EXPECT_EQ(text,
            "object Form1: TFsForm\n"
            "  Color = clBtnFace\n"
            "  Tag = 0\n"
            "  Font.Name = \"MS Sans Serif\"\n"
            "  Font.Size = 8\n"
            "  Font.Style = []\n"
            "  Font.Color = clWindowText\n"
            "  object TFsMenu\n"
            "  end\n"
            "end\n");
  form.SetMenu(nullptr);
}

TEST_F(FormWriterTest, WritingStateLastsForTheWholeWriteAndNoLonger) {
  TFsForm form;
  auto* probe = new TFsProbe(&form);
  probe->SetName("Probe1");
  probe->SetParentComponent(&form);
  WriteForm(form);
  EXPECT_TRUE(probe->StoredSawWriting);
  EXPECT_TRUE(probe->StoredSawRootWriting);
  EXPECT_FALSE(probe->IsWriting());
  EXPECT_FALSE(form.IsWriting());

  // A stored test that raises fails the write; the states are cleared all the same.
  probe->FailStoredTest = true;
  try {
    WriteForm(form);
    ADD_FAILURE() << "the write should fail";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot save");
  }
  EXPECT_FALSE(probe->IsWriting());
  EXPECT_FALSE(form.IsWriting());
}

}  // namespace
}  // namespace vessa::formstore_test
