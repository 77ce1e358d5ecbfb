/*
 * Tests that the headless backend only clicks, selects and closes what a user could reach on
 * screen. Hidden containers, hidden forms, menus not attached to a form, absent list items, forms
 * not shown and forms behind a modal one each raise EHeadlessError. The fixture builds a shown
 * main form holding a panel with a button, plus a menu item whose menu is not yet set on the form,
 * and a second form that is never shown.
 */
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/Panel.h"
#include "tests/platform/controls/ControlsFixture.h"

namespace vessa {
namespace {

class HeadlessBackendTest : public ControlsFixture {
 protected:
  void SetUp() override {
    Main = Application().CreateForm(TForm::StaticClass());
    Dialog = Application().CreateForm(TForm::StaticClass());
    Panel = Add<TPanel>(Main, Main);
    Button = Add<TButton>(Main, Panel);
    Menu = new TMainMenu(Main);
    // The menu is created but only attached to Main in the first test, so until then its item
    // cannot be reached.
    Item = new TMenuItem(Main);
    Menu->Items()->Add(Item);
    Main->Show();
  }

  template <class T>
  T* Add(TForm* form, TWinControl* parent) {
    auto* control = new T(form);
    control->SetParent(parent);
    return control;
  }

  TForm* Main = nullptr;
  TForm* Dialog = nullptr;
  TPanel* Panel = nullptr;
  TButton* Button = nullptr;
  TMainMenu* Menu = nullptr;
  TMenuItem* Item = nullptr;
};

TEST_F(HeadlessBackendTest, RefusesWhatNoUserCouldReach) {
  int clicks = 0;
  Button->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  Item->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  auto* list = Add<TListBox>(Main, Main);

  struct {
    const char* Name;
    std::function<void()> Prepare;
    std::function<void()> Act;
  } const cases[] = {
      {"menu not on the form", [] {}, [&] { Backend.Click(*Item); }},
      {"hidden container", [&] { Panel->SetVisible(false); }, [&] { Backend.Click(*Button); }},
      {"hidden form", [&] { Main->Hide(); }, [&] { Backend.Click(*Button); }},
      {"no such item", [] {}, [&] { Backend.Select(*list, 0); }},
      {"closed form", [] {}, [&] { Backend.CloseBox(*Dialog); }},
  };
  // Each case breaks one condition. The panel and Main are restored after every case so that the
  // next case tests only its own condition.
  for (const auto& c : cases) {
    c.Prepare();
    EXPECT_THROW(c.Act(), EHeadlessError) << c.Name;
    Panel->SetVisible(true);
    Main->Show();
  }
  // Refused actions never reach the click handlers.
  EXPECT_EQ(clicks, 0);

  Main->SetMenu(Menu);
  Backend.Click(*Item);
  Backend.Click(*Button);
  EXPECT_EQ(clicks, 2);
}

TEST_F(HeadlessBackendTest, ModalFormBlocksTheOthersUntilItEnds) {
  // The queued action runs while Dialog's ShowModal is in progress. Closing Dialog's box is what
  // lets ShowModal return.
  Backend.Queue([&] {
    EXPECT_THROW(Backend.Click(*Button), EHeadlessError);
    EXPECT_THROW(Backend.CloseBox(*Main), EHeadlessError);
    Backend.CloseBox(*Dialog);
  });
  Dialog->ShowModal();
  Backend.Click(*Button);
  EXPECT_EQ(Backend.VisibleForms(), std::vector<TForm*>{Main});
}

TEST_F(HeadlessBackendTest, ForgetsDestroyedForms) {
  Dialog->Show();
  EXPECT_EQ(Backend.VisibleForms(), (std::vector<TForm*>{Main, Dialog}));
  Dialog->Free();
  EXPECT_EQ(Backend.VisibleForms(), std::vector<TForm*>{Main});
}

}  // namespace
}  // namespace vessa
