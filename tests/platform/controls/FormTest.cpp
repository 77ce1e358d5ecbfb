/*
 * Tests form behaviour under the headless backend: modal loops and how they end, OnCloseQuery for
 * modal and modeless closes, client size against the frame and menu, and reading and writing
 * stored forms. FormTest builds a dialog with a default OK button and a cancel button; its
 * OnCloseQuery replays the Answers list and counts its calls in Asked. StoredFormTest registers
 * the test forms and builds them from their stored text, checking ownership order, parents,
 * property values, and that writing a form and reading it back gives the same text.
 */
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Form.h"
#include "platform/formstore/FormReader.h"
#include "platform/formstore/FormWriter.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/platform/controls/TestForms.h"

namespace vessa {
namespace {

class FormTest : public ControlsFixture {
 protected:
  void SetUp() override {
    // The first form created is the main form; the forms under test come after it.
    Application().CreateForm(TForm::StaticClass())->Show();
    Dialog = Application().CreateForm(TForm::StaticClass());
    Ok = AddButton(TModalResult::mrOk);
    Ok->SetDefault(true);
    Cancel = AddButton(TModalResult::mrCancel);
    Cancel->SetCancel(true);
    // Answers are used front first, and once the list is empty every query allows the close.
    Dialog->SetOnCloseQuery(TCloseQueryEvent([this](TObject*, bool& canClose) {
      canClose = Answers.empty() || Answers.front();
      if (!Answers.empty()) Answers.erase(Answers.begin());
      ++Asked;
    }));
  }

  TButton* AddButton(TModalResult result) {
    auto* button = new TButton(Dialog);
    button->SetParent(Dialog);
    button->SetModalResult(result);
    return button;
  }

  TForm* Dialog = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  std::vector<bool> Answers;  // what OnCloseQuery answers, in turn; then yes
  int Asked = 0;
};

TEST_F(FormTest, ModalFormEndsByItsButtonsKeysAndCloseBox) {
  struct {
    const char* Name;
    // For the no-input case nothing is queued. ShowModal returns when the script runs out, giving
    // mrCancel without asking OnCloseQuery.
    std::function<void()> Act;  // null: the script runs out
    TModalResult Result;
    int Asked;
  } const cases[] = {
      {"OK button", [this] { Backend.Click(*Ok); }, TModalResult::mrOk, 1},
      {"Enter", [this] { Backend.PressEnter(*Dialog); }, TModalResult::mrOk, 1},
      {"Esc", [this] { Backend.PressEscape(*Dialog); }, TModalResult::mrCancel, 1},
      {"close box", [this] { Backend.CloseBox(*Dialog); }, TModalResult::mrCancel, 1},
      {"no input", nullptr, TModalResult::mrCancel, 0},
  };
  for (const auto& c : cases) {
    Asked = 0;
    if (c.Act) {
      // Runs inside the modal loop, so it can check the modal state before acting. Enter presses
      // the default OK button, and Escape presses the Cancel button.
      Backend.Queue([&] {
        EXPECT_EQ(Backend.ModalForm(), Dialog);
        EXPECT_TRUE(Backend.IsShown(*Dialog));
        c.Act();
      });
    }
    EXPECT_EQ(Dialog->ShowModal(), c.Result) << c.Name;
    EXPECT_EQ(Asked, c.Asked) << c.Name;
    EXPECT_FALSE(Dialog->Visible()) << c.Name;
    EXPECT_FALSE(Backend.IsShown(*Dialog)) << c.Name;
    EXPECT_EQ(Backend.ModalForm(), nullptr) << c.Name;
  }
}

TEST_F(FormTest, RefusedCloseQueryKeepsTheModalLoopGoing) {
  Answers = {false};
  // The first OK click is refused, which resets ModalResult to mrNone and keeps the loop running.
  // The close box that follows is allowed and returns mrCancel after two queries.
  Backend.Queue([&] { Backend.Click(*Ok); });
  Backend.Queue([&] {
    EXPECT_EQ(Dialog->ModalResult(), TModalResult::mrNone);
    Backend.CloseBox(*Dialog);
  });
  EXPECT_EQ(Dialog->ShowModal(), TModalResult::mrCancel);
  EXPECT_EQ(Asked, 2);
}

TEST_F(FormTest, CloseOfAModelessFormAsksOnCloseQuery) {
  for (bool allow : {false, true}) {
    Answers = {allow};
    Dialog->Show();
    Backend.CloseBox(*Dialog);
    // A refused close leaves the dialog visible and an allowed one hides it. Closing the dialog
    // does not end the application, because the dialog is not the main form.
    EXPECT_EQ(Dialog->Visible(), !allow);
    EXPECT_EQ(Backend.IsShown(*Dialog), !allow);
  }
  EXPECT_FALSE(Application().Terminated());
}

TEST_F(FormTest, VisibleFormCannotBeMadeModal) {
  Dialog->Show();
  // A visible form is refused as a modal form and stays shown.
  EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
  EXPECT_TRUE(Dialog->Visible());
}

TEST_F(FormTest, ClientSizeLeavesOutTheFrameAndMenu) {
  Dialog->SetBorderStyle(TFormBorderStyle::bsDialog);
  Dialog->SetClientWidth(298);
  Dialog->SetClientHeight(213);
  // For bsDialog, the outer size adds a border on each side, and the height also adds the caption:
  // 298 + 2 * kBorderWidth and 213 + 2 * kBorderWidth + kCaptionHeight.
  EXPECT_EQ(Dialog->Width(), 298 + 2 * TForm::kBorderWidth);
  EXPECT_EQ(Dialog->Height(), 213 + 2 * TForm::kBorderWidth + TForm::kCaptionHeight);
  auto* menu = new TMainMenu(Dialog);
  Dialog->SetMenu(menu);
  // The menu bar takes its height out of the client area. Freeing the menu clears the form's link
  // to it and gives that height back.
  EXPECT_EQ(Dialog->ClientHeight(), 213 - TForm::kMenuBarHeight);
  menu->Free();
  EXPECT_EQ(Dialog->Menu(), nullptr);
  EXPECT_EQ(Dialog->ClientHeight(), 213);
}

class StoredFormTest : public ControlsFixture {
 protected:
  void SetUp() override { RegisterTestForms(); }
};

std::vector<std::string> OwnedNames(const TComponent& owner) {
  std::vector<std::string> names;
  for (int i = 0; i < owner.ComponentCount(); ++i) names.push_back(owner.Components(i)->Name());
  return names;
}

TEST_F(StoredFormTest, ReadsNestedControlsAndMenuItemsOwnedByTheFormInStoredOrder) {
  TCtlAboutBox* about = nullptr;
  Application().CreateForm(about);
  ASSERT_NE(about, nullptr);
  // Ownership follows the stored order even for nested controls: ProgramIcon and ProductName are
  // owned by the form but parented to Panel1.
  EXPECT_EQ(OwnedNames(*about), (std::vector<std::string>{"Label1", "Panel1", "ProgramIcon",
                                                          "ProductName", "OKButton", "ComboBox1"}));
  EXPECT_EQ(about->ProgramIcon->Parent(), about->Panel1);
  EXPECT_EQ(about->ProductName->Parent(), about->Panel1);
  EXPECT_EQ(about->Panel1->Parent(), about);
  EXPECT_EQ(about->ClientWidth(), 298);
  EXPECT_EQ(about->BorderIcons(), TBorderIcons{TBorderIcon::biSystemMenu});
  EXPECT_EQ(about->Panel1->BevelOuter(), TBevelCut::bvLowered);
  EXPECT_EQ(about->Panel1->Color(), about->Color());
  EXPECT_EQ(about->ProgramIcon->Picture()->Pixels(),
            (std::vector<std::uint32_t>{0xFF0000FF, 0xFF00FF00}));
  EXPECT_FALSE(about->ProductName->ParentFont());
  EXPECT_EQ(about->ProductName->Font()->Size(), 14);
  EXPECT_TRUE(about->Label1->ParentFont());
  EXPECT_EQ(about->OKButton->ModalResult(), TModalResult::mrOk);
  // OnCreate ran after loading; selecting by code called no change handler.
  EXPECT_EQ(about->ComboBox1->Text(), "english");
  EXPECT_TRUE(about->Picked.empty());
  EXPECT_FALSE(about->Visible());

  TCtlMainForm* main = nullptr;
  Application().CreateForm(main);
  EXPECT_EQ(OwnedNames(*main),
            (std::vector<std::string>{"Button1", "ListBox1", "MainMenu1", "File1", "miEnglish",
                                      "miRussian", "Exit1", "Help1"}));
  EXPECT_EQ(main->Menu(), main->MainMenu1);
  TMenuItem* bar = main->MainMenu1->Items();
  ASSERT_EQ(bar->Count(), 2);
  EXPECT_EQ(bar->Items(0), main->File1);
  EXPECT_EQ(bar->Items(1), main->Help1);
  EXPECT_EQ(main->File1->Count(), 3);
  EXPECT_EQ(main->miRussian->Parent(), main->File1);
  EXPECT_EQ(main->miRussian->GetParentMenu(), main->MainMenu1);
  EXPECT_EQ(main->ListBox1->Items()->Text(), "English\r\nRussian\r\nUkrainian\r\n");
  EXPECT_EQ(main->Width(), 447);
  // The about box was created first in this test, so it is the main form, not TCtlMainForm.
  EXPECT_EQ(Application().MainForm(), about);
}

TEST_F(StoredFormTest, WrittenFormReadsBackTheSame) {
  for (const TClass* cls : {&TCtlAboutBox::StaticClass(), &TCtlMainForm::StaticClass()}) {
    TForm* form = Application().CreateForm(*cls);
    const std::string written = WriteForm(*form);
    // The copy is created by class name and read from the written text. Writing it again must
    // reproduce that text and the same ownership order.
    TComponentPtr<TComponent> copy(CreateComponent(cls->ClassName(), nullptr));
    ReadForm(*copy, written, "copy");
    EXPECT_EQ(WriteForm(*copy), written);
    EXPECT_EQ(OwnedNames(*copy), OwnedNames(*form));
  }
}

}  // namespace
}  // namespace vessa
