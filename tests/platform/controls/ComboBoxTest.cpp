/*
 * Tests TComboBox on a shown form under the headless backend and counts OnChange calls, which
 * separates changes made by code from changes made by the user. SetUp loads three items through
 * SetText using bare line feeds and shows the form. Each test then sets the index, text, style or
 * items and checks the selection and text that result.
 */
#include "platform/controls/ComboBox.h"
#include "platform/controls/Form.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace vessa {
namespace {

class ComboBoxTest : public ControlsFixture {
 protected:
  void SetUp() override {
    Form = Application().CreateForm(TForm::StaticClass());
    Combo = new TComboBox(Form);
    Combo->SetParent(Form);
    Combo->Items()->SetText("english\nrussian\nukrainian");
    Combo->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    Form->Show();
  }

  TForm* Form = nullptr;
  TComboBox* Combo = nullptr;
  int Changes = 0;
};

TEST_F(ComboBoxTest, OnChangeRunsForUserPicksOnly) {
  // Changes made by code never run OnChange. Setting the text to an item's string selects that
  // item, and adding an item leaves the selection at 2.
  Combo->SetItemIndex(1);
  Combo->SetText("ukrainian");
  Combo->Items()->Add("german");
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Combo->ItemIndex(), 2);

  Backend.Pick(*Combo, 0);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Combo->Text(), "english");

  // Typed text matches "russian" ignoring case, which selects index 1, but the combo keeps the
  // typed spelling.
  Backend.Type(*Combo, "Russian");
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "Russian");
}

TEST_F(ComboBoxTest, DropDownListTextIsAlwaysAnItem) {
  // In csDropDownList style, text that matches an item takes the item's spelling, unknown text
  // clears to -1 and "", typing raises, and an out-of-range index raises without moving the
  // selection.
  Combo->SetStyle(TComboBoxStyle::csDropDownList);
  struct {
    const char* Assigned;
    int Index;
    const char* Text;
  } const cases[] = {
      {"RUSSIAN", 1, "russian"},
      {"german", -1, ""},
      {"ukrainian", 2, "ukrainian"},
  };
  for (const auto& c : cases) {
    Combo->SetText(c.Assigned);
    EXPECT_EQ(Combo->ItemIndex(), c.Index) << c.Assigned;
    EXPECT_EQ(Combo->Text(), c.Text) << c.Assigned;
  }
  EXPECT_THROW(Backend.Type(*Combo, "x"), EHeadlessError);
  EXPECT_THROW(Combo->SetItemIndex(3), EListError);
  EXPECT_EQ(Combo->ItemIndex(), 2);
}

TEST_F(ComboBoxTest, ChangedItemsKeepOrDropTheSelection) {
  Combo->SetItemIndex(2);
  // New items keep an index that is still in range and update the text; deleting the selected item
  // then drops the selection.
  Combo->Items()->SetText("Englisch\nRussisch\nUkrainisch");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "Ukrainisch");
  Combo->Items()->Delete(2);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Changes, 0);
}

}  // namespace
}  // namespace vessa
