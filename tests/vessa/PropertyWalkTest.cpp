/*
 * Tests the walk that puts a language file's texts and fonts onto a form's components. Each test
 * builds Form1 in code and adds components with Add; Translate then writes german.lng, adds the
 * localiser component once and sets german, which runs a pass. PropNamesList, whose entries carry
 * a leading "+", and StrListNames choose which properties and string lists a pass may change. The
 * tests vary them between passes and also cover fonts by number, visiting order, collections,
 * failures and a handler that changes the language inside a pass.
 */
#include <gtest/gtest.h>

#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/graphics/Font.h"
#include "tests/support/RecordingBackend.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/LangState.h"
#include "vessa/PropertyWalk.h"
#include "vessa/TextKeys.h"
#include "vessa/Vessa.h"

namespace vessa::vessa_test {
namespace {

// Entries 1 and 2 of the font tables the tests write; text entries refer to them by those numbers.
const TFontEntry kArial{"Arial", 12, {TFontStyle::fsBold}};
const TFontEntry kCourier{"Courier New", 9, {TFontStyle::fsItalic, TFontStyle::fsUnderline}};

// Form1, built in code; the test adds its components, then a localiser, and sets "german".
class PropertyWalkTest : public LocaliserFixture {
 protected:
  PropertyWalkTest() : Form(NewForm("Form1")) {}

  template <class T>
  T* Add(const std::string& name) {
    auto* component = new T(Form.get());
    component->SetName(name);
    return component;
  }

  void Translate(const TLangContent& content) {
    WriteLangFile("german.lng", content);
    // The localiser joins only at the first call, after the test's own components; later calls
    // write the file again and set the language once more.
    if (Form->FindComponent("Vessa1") == nullptr) Add<TVessa>("Vessa1");
    SetLanguage("german");
  }

  static TFontEntry FontOf(const TFont& font) {
    // Size is narrowed to the width a font entry holds, so that the result compares with a
    // TFontEntry.
    return {font.Name(), static_cast<std::uint16_t>(font.Size()), font.Style()};
  }
  static void ExpectFont(const TFont& font, const TFontEntry& expected, const std::string& what) {
    EXPECT_EQ(font.Name(), expected.Name) << what;
    EXPECT_EQ(font.Size(), expected.Size) << what;
    EXPECT_EQ(font.Style(), expected.Style) << what;
  }

  TComponentPtr<TTestForm> Form;
};

// An empty prefix gives the bare name, while an empty name still gets the dot.
TEST(JoinPathTest, JoinsWithADotUnlessThePrefixIsEmpty) {
  EXPECT_EQ(JoinPath("", "Caption"), "Caption");
  EXPECT_EQ(JoinPath("Label1", "Caption"), "Label1.Caption");
  EXPECT_EQ(JoinPath("Grid1.Columns", "Item0"), "Grid1.Columns.Item0");
  EXPECT_EQ(JoinPath("Label1", ""), "Label1.");
}

// SkipStrings is true for a string list whose last path segment is not a string-list name,
// compared without regard to case, and an empty path counts as such; other objects and null are
// not skipped.
TEST_F(PropertyWalkTest, SkipStringsRejectsStringListsUnderOtherNames) {
  TStringList list;
  TFont font;
  struct TCase {
    const TPersistent* Obj;
    const char* Path;
    bool Skipped;
  };
  const TCase cases[] = {
      {&list, "ListBox1.Items", false},
      {&list, "Grid1.ITEMS", false},
      {&list, "Lines", false},
      {&list, "Grid1.Names", true},
      {&list, "", true},
      {&list, "Items.Grid1", true},
      {&font, "Grid1.Names", false},
      {nullptr, "Names", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(SkipStrings(c.Obj, c.Path), c.Skipped) << c.Path;
}

TEST_F(PropertyWalkTest, EnabledTextsAreReplacedAndOthersLeftAlone) {
  Form->SetCaption("Form1");
  auto* label = Add<TLabel>("Label1");
  label->SetCaption("Label1");
  label->SetHint("hint");
  auto* probe = Add<TTestProbe>("Probe1");
  probe->SetCaption("probe");
  // Caption is no longer enabled, so of the file's texts only Label1's Hint may be set: Name is
  // not enabled, and the Form2 entry belongs to another form.
  PropNamesList->Delete(PropNamesList->IndexOf("+caption"));

  Translate({.Texts = {{"Form1", "Caption", "Hauptfenster"},
                       {"Form1", "Label1.Hint", ""},
                       {"Form1", "Label1.Name", "Renamed"},
                       {"Form1", "Label1.Caption", "Etikett"},
                       {"Form1", "Probe1.Caption", "Sonde"},
                       {"Form2", "Probe1.Hint", "other form"}}});
  EXPECT_EQ(label->Hint(), "");  // an empty translation empties the text
  EXPECT_EQ(label->Name(), "Label1");
  EXPECT_EQ(label->Caption(), "Label1");
  EXPECT_EQ(probe->Caption(), "probe");
  EXPECT_EQ(probe->Hint(), "");
  EXPECT_EQ(Form->Caption(), "Form1");
}

TEST_F(PropertyWalkTest, ComponentIsNotEnteredThroughAReference) {
  Form->SetMenu(Add<TMainMenu>("MainMenu1"));
  // Name is enabled, yet Menu.Name stays: the menu is reached through the form's Menu reference,
  // and a component is not entered that way.
  PropNamesList->Add("+Name");

  Translate({.Texts = {{"Form1", "Menu.Name", "Renamed"}}});
  EXPECT_EQ(Form->Menu()->Name(), "MainMenu1");
}

TEST_F(PropertyWalkTest, PropertiesAreVisitedInNameOrderWithTheFontBetween) {
  Add<TTestProbe>("Probe1");
  PropNamesList->Add("+Name");
  // Only what the pass logs is compared.
  EventLog().clear();

  Translate({.Texts = {{"Form1", "Probe1.Hint", "Tipp"},
                       {"Form1", "Probe1.Font.Name", "Arial"},
                       {"Form1", "Probe1.Caption", "Sonde"}}});
  // Caption, Font, Hint: name order, with Font visited as a nested object between the two texts.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Probe1.Caption", "Probe1.Font", "Probe1.Hint"}));
}

// A font's only text is its Name, which is not enabled at first: the walk passes the font by
// then, and walks it as soon as the name is enabled.
TEST_F(PropertyWalkTest, ANestedObjectIsWalkedOnlyWhileOneOfItsTextsIsEnabled) {
  auto* label = Add<TLabel>("Label1");
  label->Font()->SetName("Tahoma");
  Translate({.Texts = {{"Form1", "Label1.Font.Name", "Arial"}}});
  EXPECT_EQ(label->Font()->Name(), "Tahoma");

  PropNamesList->Add("+Name");
  WriteLangFile("french.lng", {.Texts = {{"Form1", "Label1.Font.Name", "Arial"}}});
  SetLanguage("french");
  EXPECT_EQ(label->Font()->Name(), "Arial");
}

TEST_F(PropertyWalkTest, FontGoesToTheObjectWithAFontEnteredLast) {
  auto* list = Add<TListBox>("ListBox1");
  Add<TMenuItem>("miEnglish");
  auto* label = Add<TLabel>("Label1");
  const TFontEntry formFont = FontOf(*Form->Font());

  // Font numbers count from 1. The menu item's font 1 lands on the list box entered before it, and
  // the label takes font 2 for itself; the form's font is not touched.
  Translate({.Texts = {{"Form1", "miEnglish.Caption", "Englisch", 1},
                       {"Form1", "Label1.Caption", "Etikett", 2}},
             .Fonts = {kArial, kCourier}});
  ExpectFont(*list->Font(), kArial, "list box, before the menu item");
  ExpectFont(*label->Font(), kCourier, "label");
  ExpectFont(*Form->Font(), formFont, "form");
}

using test::TRecordingBackend;

TEST_F(PropertyWalkTest, APassIsOneRunOfChangesWithOneNoticePerFont) {
  Add<TLabel>("Label1");
  TRecordingBackend backend;
  AttachBackend(&backend);

  Translate({.Texts = {{"Form1", "Label1.Caption", "Etikett", 1}}, .Fonts = {kArial}});
  // The recording backend is a local of the test body and is gone before the fixture's teardown,
  // so it is detached first.
  AttachBackend(nullptr);
  ExpectFont(*As<TLabel>(Form->FindComponent("Label1"))->Font(), kArial, "label");
  // One begin and one end frame the pass, and the label's new font gives one notice, not one per
  // changed field.
  EXPECT_EQ(backend.Log,
            (std::vector<std::string>{"begin Form1", "caption Label1", "font Label1", "end Form1"}))
      << "name, size and style change together";
}

TEST_F(PropertyWalkTest, FontNumbersOutsideTheTableLeaveTheFont) {
  // 0 means no font, and 2 and 3 lie past a table of one entry; in each case the caption is
  // translated and the font kept.
  for (const std::uint16_t number : {0, 2, 3}) {
    TComponentPtr<TTestForm> form = NewForm("Form1");
    // Each round works on a fresh Form1; the old form stays in `form` until the round ends.
    Form.swap(form);
    auto* label = Add<TLabel>("Label1");
    const TFontEntry before = FontOf(*label->Font());

    Translate({.Texts = {{"Form1", "Label1.Caption", "Etikett", number}}, .Fonts = {kArial}});
    EXPECT_EQ(label->Caption(), "Etikett") << number;
    ExpectFont(*label->Font(), before, "font number " + std::to_string(number));
    // Leaves german before the next round writes german.lng anew and sets it again.
    SetLanguage("English");
  }
}

// A handler that a setter calls sets another language: the pass it interrupts reads no freed
// file and puts nothing of its language back, so the form ends wholly in the new one.
TEST_F(PropertyWalkTest, AHandlerThatSetsAnotherLanguageMidPassLeavesTheNewLanguage) {
  auto* list = Add<TListBox>("ListBox1");
  auto* label = Add<TLabel>("Label2");
  WriteLangFile("french.lng", {.Texts = {{"Form1", "ListBox1.Items.Text", "un\r\n", 2},
                                         {"Form1", "Label2.Caption", "Étiquette", 2}},
                               .Fonts = {kArial, kCourier}});
  // The handler runs when the german pass sets the list's items, and starts a french pass inside
  // it.
  list->Items()->SetOnChange([] {
    if (CurLangName == "german") SetLanguage("french");
  });

  Translate({.Texts = {{"Form1", "ListBox1.Items.Text", "eins\r\n", 1},
                       {"Form1", "Label2.Caption", "Etikett", 1}},
             .Fonts = {kArial}});
  EXPECT_EQ(CurLangName, "french");
  EXPECT_EQ(list->Items()->Text(), "un\r\n");
  EXPECT_EQ(label->Caption(), "Étiquette");
  // Both controls end with french font 2, Courier; german's only font, Arial, is not left on the
  // list box.
  ExpectFont(*list->Font(), kCourier, "list box");
  ExpectFont(*label->Font(), kCourier, "label");
}

TEST_F(PropertyWalkTest, StringListsAreTranslatedWholeUnderStrListNamesOnly) {
  auto* list = Add<TListBox>("ListBox1");
  list->Items()->SetText("one\r\ntwo\r\n");
  auto* grid = Add<TTestGrid>("Grid1");
  grid->Lines()->SetText("line\r\n");
  grid->UpperItems()->SetText("upper\r\n");
  grid->Names()->SetText("name\r\n");

  // Items and Lines are string-list names, and UpperItems, published as ITEMS, matches without
  // regard to case; Names is not one, so its text stays.
  Translate({.Texts = {{"Form1", "ListBox1.Items.Text", "eins\r\nzwei\r\ndrei"},
                       {"Form1", "Grid1.Lines.Text", "Zeile\r\n"},
                       {"Form1", "Grid1.ITEMS.Text", "oben\r\n"},
                       {"Form1", "Grid1.Names.Text", "Name\r\n"}}});
  // The list takes the text as lines and gives it back with a line break after the last one.
  EXPECT_EQ(list->Items()->Text(), "eins\r\nzwei\r\ndrei\r\n");
  EXPECT_EQ(grid->Lines()->Text(), "Zeile\r\n");
  EXPECT_EQ(grid->UpperItems()->Text(), "oben\r\n");
  EXPECT_EQ(grid->Names()->Text(), "name\r\n");
}

TEST_F(PropertyWalkTest, ChangesToTheNameListsActOnTheNextPass) {
  auto* label = Add<TLabel>("Label1");
  label->SetHint("hint");
  auto* list = Add<TListBox>("ListBox1");
  list->Items()->SetText("one\r\n");
  const TLangContent german{
      .Texts = {{"Form1", "Label1.Hint", "Hinweis"}, {"Form1", "ListBox1.Items.Text", "eins\r\n"}}};
  // With Hint disabled and StrListNames empty, the first pass changes neither text.
  PropNamesList->Delete(PropNamesList->IndexOf("+hint"));
  StrListNames->Clear();
  Translate(german);
  EXPECT_EQ(label->Hint(), "hint");
  EXPECT_EQ(list->Items()->Text(), "one\r\n");

  // The lists change in place between two passes; the second pass follows them.
  PropNamesList->Add("+HINT");
  // "items" enables the list under a lowercase name, as "+HINT" does the hint in uppercase.
  StrListNames->SetText("items");
  WriteLangFile("french.lng", {.Texts = {{"Form1", "Label1.Hint", "Astuce"},
                                         {"Form1", "ListBox1.Items.Text", "un\r\n"}}});
  SetLanguage("french");
  EXPECT_EQ(label->Hint(), "Astuce");
  EXPECT_EQ(list->Items()->Text(), "un\r\n");

  // With both lists emptied, the german pass leaves the french texts in place.
  PropNamesList->Clear();
  StrListNames->Clear();
  Translate(german);
  EXPECT_EQ(label->Hint(), "Astuce");
  EXPECT_EQ(list->Items()->Text(), "un\r\n");
}

// The enabled names are read as they are at every look-up, whatever change notice the
// program hangs on the list: a handler of its own replaces none of the walk's.
TEST_F(PropertyWalkTest, NameChangesActWhateverChangeHandlerTheProgramSets) {
  auto* label = Add<TLabel>("Label1");
  label->SetHint("hint");
  Translate({.Texts = {{"Form1", "Label1.Hint", "Hinweis"}}});
  EXPECT_EQ(label->Hint(), "Hinweis");

  int changes = 0;
  TStrings* names = As<TVessa>(Form->FindComponent("Vessa1"))->PropNames();
  names->SetOnChange([&changes] { ++changes; });
  // Removing "+Hint" from the localiser component's PropNames stops the next pass from setting
  // hints, though the test's own handler now sits on the list.
  names->Delete(names->IndexOf("+Hint"));
  EXPECT_EQ(changes, 1);
  WriteLangFile("french.lng", {.Texts = {{"Form1", "Label1.Hint", "Astuce"}}});
  SetLanguage("french");
  EXPECT_EQ(label->Hint(), "Hinweis");

  label->SetHint("hint");
  names->Add("+Hint");
  SetLanguage("german");
  // Hint is enabled again, so the german pass sets it back over "hint".
  EXPECT_EQ(label->Hint(), "Hinweis");
}

// A change of the list that raises half-way has changed the list all the same: the next pass
// follows the list as the change left it.
TEST_F(PropertyWalkTest, NameChangesThatRaiseHalfWayActOnTheNextPass) {
  auto* label = Add<TLabel>("Label1");
  label->SetCaption("caption");
  label->SetHint("hint");
  // Sorted with duplicates refused, SetText fails on the second "+Caption" after the first is in.
  PropNamesList->SetSorted(true);
  PropNamesList->SetDuplicates(TDuplicates::Error);
  Translate(
      {.Texts = {{"Form1", "Label1.Caption", "Etikett"}, {"Form1", "Label1.Hint", "Hinweis"}}});
  EXPECT_EQ(label->Hint(), "Hinweis");

  // The second "+Caption" is refused after the list was emptied and the first one added.
  ExpectRaises<EListError>([] { PropNamesList->SetText("+Caption\r\n+Caption\r\n+Hint\r\n"); },
                           "String list does not allow duplicates");
  EXPECT_EQ(PropNamesList->Text(), "+Caption\r\n");
  WriteLangFile("french.lng", {.Texts = {{"Form1", "Label1.Caption", "Etiquette"},
                                         {"Form1", "Label1.Hint", "Astuce"}}});
  // The list holds only "+Caption", so this pass changes the caption and leaves the german hint.
  SetLanguage("french");
  EXPECT_EQ(label->Caption(), "Etiquette");
  EXPECT_EQ(label->Hint(), "Hinweis");
}

TEST_F(PropertyWalkTest, CollectionItemsAreWalkedExceptASingleOneInTheDesigner) {
  struct TCase {
    int Items;
    bool Designing;
    int Translated;
  };
  // In the designer a grid with a single column has it left alone; with two columns, or outside
  // the designer, each column's caption is translated under its Columns.ItemN path.
  for (const TCase c :
       {TCase{1, false, 1}, TCase{2, false, 2}, TCase{1, true, 0}, TCase{2, true, 2}}) {
    TComponentPtr<TTestForm> form = NewForm("Form1");
    Form.swap(form);
    Form->SetDesigning(c.Designing);
    auto* grid = Add<TTestGrid>("Grid1");
    for (int i = 0; i < c.Items; ++i) {
      As<TTestColumn>(grid->Columns()->Add())->SetCaption("column");
    }

    Translate({.Texts = {{"Form1", "Grid1.Columns.Item0.Caption", "Spalte 0"},
                         {"Form1", "Grid1.Columns.Item1.Caption", "Spalte 1"}}});
    for (int i = 0; i < c.Items; ++i) {
      const std::string expected = i < c.Translated ? "Spalte " + std::to_string(i) : "column";
      EXPECT_EQ(As<TTestColumn>(grid->Columns()->Items(i))->Caption(), expected)
          << c.Items << " items, designing " << c.Designing;
    }
    SetLanguage("English");
  }
}

TEST_F(PropertyWalkTest, FailureInsideANestedObjectIsAbsorbedAndTheRestTranslated) {
  auto* broken = Add<TTestBroken>("Broken1");
  auto* label = Add<TLabel>("Label1");

  Translate({.Texts = {{"Form1", "Broken1.Broken.Caption", "never"},
                       {"Form1", "Broken1.Caption", "Titel"},
                       {"Form1", "Broken1.Inner.Caption", "!refused"},
                       {"Form1", "Broken1.Inner.Hint", "abandoned"},
                       {"Form1", "Broken1.Text", "Text"},
                       {"Form1", "Label1.Caption", "Etikett"}}});
  // Inner's walk stops where it fails, so its caption and hint stay empty, while Broken1's other
  // texts and Label1 are still set.
  EXPECT_EQ(broken->Caption(), "Titel");
  EXPECT_EQ(broken->Inner()->Caption(), "");
  EXPECT_EQ(broken->Inner()->Hint(), "");
  EXPECT_EQ(broken->Text(), "Text");
  EXPECT_EQ(label->Caption(), "Etikett");
}

TEST_F(PropertyWalkTest, FailureOfAComponentsOwnTextTravelsOn) {
  auto* probe = Add<TTestProbe>("Probe1");
  probe->Font()->SetOnChange([] { throw Exception("Font refused"); });

  // Applying font 1 to the probe raises; the error leaves SetLanguage, and the language is not
  // counted as set up.
  ExpectRaises<Exception>(
      [&] {
        Translate({.Texts = {{"Form1", "Probe1.Caption", "Sonde", 1}}, .Fonts = {kArial}});
      },
      "Font refused");
  EXPECT_FALSE(LangInitialized);
}

}  // namespace
}  // namespace vessa::vessa_test
