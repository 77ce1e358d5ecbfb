/*
 * Tests menu items built in a fixture whose members are created in declaration order: the form, a
 * main menu it owns, a File item under the menu's items, and four children of File. Two radio
 * items share group 1 with a non-radio item, and a fourth radio item sits alone in group 2.
 * Checking one item therefore shows which siblings lose their mark. A second test moves items
 * between parents and frees them.
 */
#include <gtest/gtest.h>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"

namespace vessa {
namespace {

class MenuItemTest : public ::testing::Test {
 protected:
  // Each item is owned by the form but placed under parent, so ownership and place in the menu are
  // separate.
  TMenuItem* AddItem(TMenuItem* parent, const char* name, int group, bool radio) {
    auto* item = new TMenuItem(&Form);
    item->SetName(name);
    item->SetGroupIndex(group);
    item->SetRadioItem(radio);
    parent->Add(item);
    return item;
  }

  TForm Form{nullptr};
  TMainMenu* Menu = new TMainMenu(&Form);
  TMenuItem* File = AddItem(Menu->Items(), "File1", 0, false);
  TMenuItem* English = AddItem(File, "miEnglish", 1, true);
  TMenuItem* Russian = AddItem(File, "miRussian", 1, true);
  TMenuItem* Plain = AddItem(File, "Plain", 1, false);
  TMenuItem* Other = AddItem(File, "Other", 2, true);
};

TEST_F(MenuItemTest, CheckingARadioItemUnchecksItsGroupOnly) {
  for (TMenuItem* item : {English, Plain, Other}) item->SetChecked(true);
  // Only English loses its mark: it is the other radio item of group 1, while Plain is no radio
  // item and Other is in group 2.
  Russian->SetChecked(true);
  struct {
    TMenuItem* Item;
    bool Checked;
  } const expected[] = {{English, false}, {Russian, true}, {Plain, true}, {Other, true}};
  for (const auto& e : expected) EXPECT_EQ(e.Item->Checked(), e.Checked) << e.Item->Name();

  // Choosing an item runs its handler and leaves the check marks to it.
  int clicks = 0;
  English->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  English->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(English->Checked());
  // Unchecking every radio item is allowed: none carries the mark.
  Russian->SetChecked(false);
  EXPECT_FALSE(English->Checked() || Russian->Checked());
}

TEST_F(MenuItemTest, ItemsMoveBetweenParentsAndNeverHoldThemselves) {
  EXPECT_EQ(Russian->GetParentComponent(), File);
  EXPECT_EQ(File->GetParentComponent(), Menu);
  Menu->Items()->Add(Russian);
  // Adding an item elsewhere takes it out of its old parent, and it lands at index 1, after File.
  EXPECT_EQ(File->IndexOf(Russian), -1);
  EXPECT_EQ(Menu->Items()->Items(1), Russian);
  EXPECT_THROW(Russian->Add(Russian), EInvalidOperation);
  EXPECT_THROW(English->Add(File), EInvalidOperation);
  // File now holds three items, so index 5 is out of range, and the failed insert leaves Russian
  // under the menu's items.
  EXPECT_THROW(File->Insert(5, Russian), EListError);
  EXPECT_EQ(Russian->Parent(), Menu->Items());
  EXPECT_THROW(Russian->SetParentComponent(&Form), EInvalidOperation);

  English->Free();
  EXPECT_EQ(File->Count(), 2);
  // Plain is owned by the form, so it outlives File and is left with no parent item and no menu.
  File->Free();
  EXPECT_EQ(Plain->Parent(), nullptr);
  EXPECT_EQ(Plain->GetParentMenu(), nullptr);
}

}  // namespace
}  // namespace vessa
