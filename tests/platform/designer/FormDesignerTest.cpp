/*
 * Tests the form designer, which reads stored form text into a live form marked as designing. It
 * lets properties be set by name, deletes components, writes the text back, and saves or closes.
 * The stored class TForm1 is not registered, so the form is built as a plain TForm, while the
 * designer keeps the stored class name and handler names for writing. TDsProbe logs what its
 * overrides see to one shared log, which the fixture clears after loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/designer/FormDesigner.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa::designer_test {
namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class TDsColumn : public TCollectionItem {
  VESSA_PUBLISHED_CLASS(TDsColumn, TCollectionItem)

 public:
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent event) { FOnClick = std::move(event); }

 private:
  std::string FCaption;
  TNotifyEvent FOnClick;
};

// Records the states its own code sees: designing in its constructor, destroying before it
// goes, and removals from its owner. FailStore makes the stored test of Value raise.
class TDsProbe : public TComponent {
  VESSA_PUBLISHED_CLASS(TDsProbe, TComponent)

 public:
  // DesigningWhenBuilt is read in the initializer list, so it records the state in force while the
  // designer constructs the probe, before any property is read.
  explicit TDsProbe(TComponent* owner) : TComponent(owner), DesigningWhenBuilt(IsDesigning()) {}

  const std::string& Value() const { return FValue; }
  void SetValue(std::string value) { FValue = std::move(value); }
  // Consulted when Value is written; with FailStore set it raises, which makes Save fail.
  bool IsValueStored() const {
    if (FailStore) throw Exception("Cannot store");
    return true;
  }
  // A const getter hands out the collection, which is why FColumns is mutable; the stored items
  // are added through this pointer.
  TCollection* Columns() const { return &FColumns; }

  void BeforeDestruction() override {
    // IsDestroying tells apart a probe that goes with its whole form, as on Close, from one
    // deleted alone.
    Log().push_back(Name() + (IsDestroying() ? " goes with its form" : " is deleted"));
  }
  void Notification(TComponent* component, TOperation operation) override {
    // Only removals of other components are logged, and the base Notification still runs
    // afterwards, so inherited handling is kept.
    if (operation == TOperation::Remove && component != this) {
      Log().push_back(Name() + " sees " + component->Name() + " removed");
    }
    TComponent::Notification(component, operation);
  }

  const bool DesigningWhenBuilt;
  bool FailStore = false;

 private:
  std::string FValue;
  mutable TCollection FColumns{CollectionItemClass<TDsColumn>()};
};

// clang-format off
VESSA_PUBLISHED(TDsColumn,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("OnClick", &Self::OnClick, &Self::SetOnClick))

VESSA_PUBLISHED(TDsProbe,
  Property("Value", &Self::Value, &Self::SetValue).Stored(&Self::IsValueStored),
  Property("Columns", &Self::Columns))
// clang-format on

// A form of a class this program does not have, with handlers it has no code for: on the
// form, on a control, on a menu item and on a collection item. Written exactly as the writer
// writes it.
constexpr std::string_view kForm = R"(object Form1: TForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  Color = clBtnFace
  Font.Name = "MS Sans Serif"
  Font.Size = 8
  Font.Style = []
  Font.Color = clWindowText
  Caption = "Demo"
  Menu = MainMenu1
  OnCreate = FormCreate
  object Button1: TButton
    Left = 0
    Top = 0
    Width = 0
    Height = 0
    Color = clBtnFace
    Caption = "OK"
    OnClick = Button1Click
  end
  object ListBox1: TListBox
    Left = 0
    Top = 0
    Width = 0
    Height = 0
    Color = clWindow
  end
  object MainMenu1: TMainMenu
    object miEnglish: TMenuItem
      Caption = "English"
      OnClick = miEnglishClick
    end
  end
  object Probe1: TDsProbe
    Value = "probe"
    Columns = <
      item
        Caption = "first"
        OnClick = FirstClick
      end
    >
  end
end
)";

// Reads the file as raw bytes, so line endings compare exactly with Write's output.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FormDesignerTest : public ::testing::Test {
 protected:
  // TDsProbe must be registered before the text naming it is read, which is why Designer is an
  // optional built here rather than in the member list.
  FormDesignerTest() {
    RegisterComponentClasses<TDsProbe>();
    Designer.emplace(kForm, "form1.vfm");
    Log().clear();
  }

  template <class T>
  T& Find(std::string_view name) {
    // The named component must exist: the result is dereferenced without a check.
    return *As<T>(Designer->Form().FindComponent(name));
  }

  TFrameworkScope Framework;
  std::optional<TFormDesigner> Designer;
};

TEST_F(FormDesignerTest, StandInKeepsTheStoredClassAndHandlerNamesThroughLoadAndWrite) {
  EXPECT_EQ(Designer->Form().ClassName(), "TForm");
  EXPECT_EQ(Designer->StoredClassName(), "TForm1");
  // There is no code to run: the events stay empty.
  EXPECT_FALSE(Designer->Form().OnCreate());
  EXPECT_FALSE(Find<TButton>("Button1").OnClick());

  // Writing back yields kForm byte for byte, with the stored class and the handler names, although
  // no event was bound.
  EXPECT_EQ(Designer->Write(), kForm);
}

TEST_F(FormDesignerTest, FormAndComponentsAreDesigningFromConstruction) {
  EXPECT_TRUE(Designer->Form().IsDesigning());
  EXPECT_TRUE(Find<TDsProbe>("Probe1").DesigningWhenBuilt);
  EXPECT_TRUE(Find<TButton>("Button1").IsDesigning());
}

TEST_F(FormDesignerTest, SetPropertyByNameThroughReflection) {
  auto& button = Find<TButton>("Button1");
  auto& list = Find<TListBox>("ListBox1");
  Designer->SetProperty(button, "Caption", "Go");
  // Property paths are matched without regard to case and may pass through nested objects such as
  // Font.
  Designer->SetProperty(button, "font.name", "Arial");
  Designer->SetProperty(button, "Visible", "False");
  Designer->SetProperty(button, "Left", "-12");
  Designer->SetProperty(list, "Items", "one\r\ntwo");
  EXPECT_EQ(button.Caption(), "Go");
  EXPECT_EQ(button.Font()->Name(), "Arial");
  EXPECT_FALSE(button.Visible());
  EXPECT_EQ(button.Left(), -12);
  // Setting the text splits it at line breaks, and reading Text ends every line, the last one
  // included, with \r\n.
  EXPECT_EQ(list.Items()->Text(), "one\r\ntwo\r\n");

  struct TCase {
    const char* Name;
    const char* Value;
    const char* Message;
  };
  // Each bad name or value raises EPropertyError; Visible takes False but refuses 1.
  for (const TCase& c : {
           TCase{"Nothing", "x", "Unknown property Nothing of TButton"},
           TCase{"Font.Nothing", "x", "Unknown property Nothing of TFont"},
           TCase{"Caption.Name", "x", "property Caption of TButton holds no nested properties"},
           TCase{"Left", "twelve", "Invalid value twelve for property Left of TButton"},
           TCase{"Visible", "1", "Invalid value 1 for property Visible of TButton"},
           TCase{"Font", "Arial", "property Font of TButton cannot be set from text"},
       }) {
    try {
      Designer->SetProperty(button, c.Name, c.Value);
      ADD_FAILURE() << c.Name << ": nothing raised";
    } catch (const EPropertyError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST_F(FormDesignerTest, DeletedComponentNotifiesTheOthersWhileWholeAndLeavesTheWrite) {
  Designer->DeleteComponent(Find<TButton>("Button1"));

  // Probe1 is told of the removal while Button1 is still whole. Only that entry appears, because
  // Button1 is not a probe.
  EXPECT_EQ(Log(), std::vector<std::string>{"Probe1 sees Button1 removed"});
  EXPECT_EQ(Designer->Form().FindComponent("Button1"), nullptr);
  const std::string written = Designer->Write();
  EXPECT_EQ(written.find("Button1"), std::string::npos);
  // Handlers of the remaining components are still written.
  EXPECT_NE(written.find("OnClick = miEnglishClick"), std::string::npos);

  TForm other(nullptr);
  EXPECT_THROW(Designer->DeleteComponent(other), EInvalidOperation);
}

TEST_F(FormDesignerTest, SaveReplacesTheFileAndAFailedWriteLeavesItAsItWas) {
  const test::TTemporaryDirectory dir("vessa-designer");
  const std::filesystem::path file = dir.Path() / "form1.vfm";
  // A second designer is read from a file, so Save has a path to replace.
  std::ofstream(file) << kForm;
  {
    TFormDesigner designer(file.string());
    designer.SetProperty(*designer.Form().FindComponent("Button1"), "Caption", "Go");
    designer.Save();
    EXPECT_EQ(ReadText(file), designer.Write());

    As<TDsProbe>(designer.Form().FindComponent("Probe1"))->FailStore = true;
    const std::string saved = ReadText(file);
    EXPECT_THROW(designer.Save(), Exception);
    // The failed save leaves the earlier file content in place and the form out of the writing
    // state.
    EXPECT_EQ(ReadText(file), saved);
    EXPECT_FALSE(designer.Form().IsWriting());
  }
}

TEST_F(FormDesignerTest, CloseDestroysTheFormWithEverythingMarkedFirst) {
  Designer->Close();

  // Everything on the form is marked as destroying before any part goes, so the probe logs that it
  // goes with its form.
  EXPECT_EQ(Log(), std::vector<std::string>{"Probe1 goes with its form"});
  EXPECT_FALSE(Designer->IsOpen());
  EXPECT_THROW(Designer->Form(), EInvalidOperation);
  EXPECT_NO_THROW(Designer->Close());
}

TEST_F(FormDesignerTest, RegisteredFormClassIsBuiltItselfAndAMissingFileRaises) {
  TFormDesigner plain("object Form2: TForm\nend\n", "form2.vfm");
  EXPECT_EQ(plain.StoredClassName(), "TForm");
  EXPECT_EQ(plain.Form().ClassName(), "TForm");

  EXPECT_THROW(TFormDesigner("/nonexistent/form.vfm"), EFOpenError);
}

}  // namespace
}  // namespace vessa::designer_test
