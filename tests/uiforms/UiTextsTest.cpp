/*
 * Tests ReadUiForm, which turns Qt Designer .ui XML into a TUiForm of keyed texts, their fonts and
 * translator notes, and CaptureUiForm, which files such a form's texts into a language file.
 * ReadUiForm takes the XML, a file name used in error messages, and the list of enabled property
 * names. The fixture builds that list with NewQtPropNames, and some tests replace it. Listing
 * flattens the texts into "path=value" lines with an optional font, so whole forms compare as
 * lists in reading order. The capture tests check the identifiers new texts get, that filed texts
 * keep theirs, and that a form which cannot be fully filed leaves the file unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "qtwidgets/XmlReader.h"
#include "vessa/LangState.h"
#include "vessa/TextKeys.h"

namespace vessa {
namespace {

std::string ReadSample(const std::string& name) {
  // Binary mode hands the sample's line endings to the parser unchanged; a file that cannot be
  // opened yields an empty string.
  std::ifstream in(std::string(VESSA_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The font comes out as "name,size,styles", with the style letters in the fixed order b, i, u, s.
// For example, a bold italic 12-point "Serif" gives "Serif,12,bi", and no style leaves a trailing
// comma.
std::string Describe(const TUiFont& font) {
  std::string style;
  if (font.Style.Contains(TFontStyle::fsBold)) style += "b";
  if (font.Style.Contains(TFontStyle::fsItalic)) style += "i";
  if (font.Style.Contains(TFontStyle::fsUnderline)) style += "u";
  if (font.Style.Contains(TFontStyle::fsStrikeOut)) style += "s";
  return font.Name + "," + std::to_string(font.Size) + "," + style;
}

// Every text as "path=value", with " @font" when it has one.
std::vector<std::string> Listing(const TUiForm& form) {
  std::vector<std::string> lines;
  for (const TUiText& text : form.Texts) {
    lines.push_back(text.Path + "=" + text.Value + (text.Font ? " @" + Describe(*text.Font) : ""));
  }
  return lines;
}

class UiTextsTest : public ::testing::Test {
 protected:
  // Reads with whatever FNames holds at the call, so a test may replace or edit the list between
  // reads.
  TUiForm Read(const std::string& xml) { return ReadUiForm(xml, "form.ui", *FNames); }

  TVessaModuleScope FModule;
  // Each test gets its own fixture, so changes a test makes to this list do not reach other tests.
  std::unique_ptr<TStringList> FNames = NewQtPropNames();
};

// The keys of every kind of text; the run-time walk of the uic-compiled form meets the same
// ones (tests/qtwidgets).
TEST_F(UiTextsTest, KeysEveryKindOfTextOfADesignerForm) {
  const TUiForm form = Read(ReadSample("AllTexts.ui"));
  EXPECT_EQ(form.Name, "AllTexts");
  const std::string window = " @DejaVu Sans,10,";
  const std::string tabs = " @,11,b";
  // The window's font comes with the title, and the tab font, with no family, comes with every
  // text of its tab page. Texts of one object follow the file's order (suffix before prefix), '&'
  // marks stay as written, and "Quit" shows a font with size 0.
  EXPECT_EQ(Listing(form), (std::vector<std::string>{
                               "windowTitle=All & every text" + window,
                               "label.toolTip=Label tip @DejaVu Serif,12,i",
                               "label.text=Hello @DejaVu Serif,12,i",
                               "pushButton.text=Push",
                               "pushButton.statusTip=Push status",
                               "pushButton.whatsThis=Push what",
                               "lineEdit.placeholderText=Type here",
                               "groupBox.title=Group",
                               "checkBox.text=Check",
                               "spinBox.suffix= kg",
                               "spinBox.prefix=≈",
                               "spinBox.specialValueText=none",
                               "comboBox.Item0.text=One",
                               "comboBox.Item1.text=Two",
                               "comboBox.Item2.text=Three",
                               "listWidget.Item0.text=Red",
                               "listWidget.Item0.toolTip=Red tip",
                               "listWidget.Item1.text=Green",
                               "listWidget.Item1.whatsThis=Green what",
                               "treeWidget.Column0.text=Name",
                               "treeWidget.Column0.toolTip=Name tip",
                               "treeWidget.Column1.text=Size",
                               "treeWidget.Item0.Column0.text=Parent",
                               "treeWidget.Item0.Column0.toolTip=Parent tip",
                               "treeWidget.Item0.Column1.text=10",
                               "treeWidget.Item0.Column1.statusTip=Size status",
                               "treeWidget.Item0.Item0.Column0.text=Child",
                               "treeWidget.Item0.Item0.Column1.text=2",
                               "treeWidget.Item1.Column0.text=Second",
                               "tableWidget.Column0.text=Column A",
                               "tableWidget.Column0.toolTip=A tip",
                               "tableWidget.Column1.text=Column B",
                               "tableWidget.Row0.text=First row",
                               "tableWidget.Row1.text=Second row",
                               "tableWidget.Row0.Column1.text=Cell 0,1",
                               "tableWidget.Row1.Column0.text=Cell 1,0",
                               "tableWidget.Row1.Column0.whatsThis=Cell what",
                               "tabFirst.tabText=First tab" + tabs,
                               "tabFirst.tabToolTip=First tab tip" + tabs,
                               "tabFirst.tabWhatsThis=First tab what" + tabs,
                               "radioButton.text=Radio",
                               "tabSecond.tabText=Second tab" + tabs,
                               "pageOne.itemText=Page one",
                               "pageOne.itemToolTip=Page one tip",
                               "pageTwo.itemText=Page two",
                               "menuFile.title=&File",
                               "menuRecent.title=Recent",
                               "toolBar.windowTitle=Tools",
                               "actionOpen.text=&Open…",
                               "actionOpen.toolTip=Open a file",
                               "actionOpen.iconText=Open",
                               "actionOpen.shortcut=Ctrl+O",
                               "actionClear.text=Clear",
                               "actionQuit.text=Quit @DejaVu Sans Mono,0,u",
                           }));
}

// Every name is enabled at first ("+*"); a list of names takes only those, a string list's
// name all of its elements. Texts marked notr and objectName, which is the key itself, are
// never texts; items, columns and rows are numbered among all of them, notr ones included,
// and a string list's elements by their position, empty ones included.
TEST_F(UiTextsTest, TakesEveryTranslatedTextOfTheEnabledNames) {
  const std::string xml = R"(<ui><widget class="QDialog" name="D">
    <widget class="QComboBox" name="combo"><item><property name="text">
    <string notr="true">N</string></property></item><item><property name="text"><string>A</string>
    </property></item></widget>
    <widget class="QTreeWidget" name="tree"><item><property name="text"><string notr="true">id</string>
    </property><property name="text"><string>B</string></property>
    <property name="toolTip"><string>C</string></property></item></widget>
    <widget class="QLabel" name="label"><property name="objectName"><string>label</string>
    </property><property name="text"><string>L</string></property>
    <property name="styleSheet"><string notr="true">color: red</string></property>
    <property name="toolTip"><string>T</string></property></widget>
    <widget class="QProgressBar" name="bar"><property name="format"><string>%p%</string>
    </property></widget>
    <widget class="ChoiceList" name="sizes"><property name="choices"><stringlist>
    <string>S</string><string></string><string>L</string></stringlist></property>
    <property name="codes"><stringlist notr="true"><string>s</string></stringlist></property>
    </widget></widget></ui>)";
  // The paths show the numbering rules. combo's "A" is Item1 because Item0 is notr, and tree's
  // texts are Column1 because Column0 is notr. The empty choice skips Line1 but keeps Line2.
  // objectName, styleSheet and the notr string list "codes" give nothing.
  EXPECT_EQ(Listing(Read(xml)),
            (std::vector<std::string>{"combo.Item1.text=A", "tree.Item0.Column1.text=B",
                                      "tree.Item0.Column1.toolTip=C", "label.text=L",
                                      "label.toolTip=T", "bar.format=%p%", "sizes.Line0.choices=S",
                                      "sizes.Line2.choices=L"}));
  FNames = std::make_unique<TStringList>();
  // "+TEXT" still takes the "text" properties, so names match regardless of case. toolTip, format
  // and choices are not taken, because the list no longer holds "+*".
  FNames->Add("+TEXT");
  EXPECT_EQ(Listing(Read(xml)),
            (std::vector<std::string>{"combo.Item1.text=A", "tree.Item0.Column1.text=B",
                                      "label.text=L"}));
  FNames->Add("+Choices");
  // Deleting entry 0 drops "+TEXT", leaving only "+Choices", which takes both elements of the
  // string list.
  FNames->Delete(0);
  EXPECT_EQ(Listing(Read(xml)),
            (std::vector<std::string>{"sizes.Line0.choices=S", "sizes.Line2.choices=L"}));
}

// Designer's comment= and extracomment= go with their texts as notes.
TEST_F(UiTextsTest, KeepsDesignersNotesForTranslators) {
  const TUiForm form = Read(R"(<ui><widget class="QDialog" name="D">
    <property name="windowTitle"><string extracomment="the caption">Open</string></property>
    <widget class="QLabel" name="a"><property name="text"><string comment="verb">Open</string>
    </property></widget>
    <widget class="QLabel" name="b"><property name="text">
    <string comment="adjective" extracomment="of a file">Open</string></property></widget>
    <widget class="QLabel" name="c"><property name="text"><string>Open</string></property>
    </widget></widget></ui>)");
  std::vector<std::string> notes;
  for (const auto& [path, note] : form.Notes) {
    notes.push_back(path + ":" + note.Comment + "|" + note.ExtraComment);
  }
  // A text with neither attribute, like c's, has no note, and a missing attribute leaves its part
  // empty. The expected list is ordered by path.
  EXPECT_EQ(notes, (std::vector<std::string>{"a.text:verb|", "b.text:adjective|of a file",
                                             "windowTitle:|the caption"}));
}

// An object without a name is not keyed, but the named objects inside it are.
TEST_F(UiTextsTest, LeavesNamelessObjectsOutButNotTheirChildren) {
  const std::string xml = R"(<ui><widget class="QDialog" name="D">
    <widget class="QGroupBox"><property name="title"><string>Lost</string></property>
      <layout class="QVBoxLayout"><item><widget class="QLabel" name="inner">
        <property name="text"><string>Kept</string></property></widget></item></layout>
    </widget>
    <widget class="QLabel" name="qt_inner"><property name="text"><string>Qt's</string>
    </property></widget>
    <action><property name="text"><string>Lost too</string></property></action>
    <actiongroup name="group"><action name="inGroup"><property name="text"><string>G</string>
    </property></action></actiongroup>
  </widget></ui>)";
  // The nameless group box's title is lost, but its label is keyed by its own name, with no prefix
  // from the box. A name beginning "qt_" gives nothing, and an action in a named action group is
  // keyed by the action's own name.
  EXPECT_EQ(Listing(Read(xml)), (std::vector<std::string>{"inner.text=Kept", "inGroup.text=G"}));
}

TEST_F(UiTextsTest, RefusesFilesThatAreNotDesignerForms) {
  struct TCase {
    const char* Xml;
    const char* Message;
  };
  const TCase cases[] = {
      {"<form/>", "form.ui: the root element is not <ui>"},
      {"<ui><class>X</class></ui>", "form.ui: the form has no <widget>"},
      {"<ui><widget class='QWidget'/></ui>", "form.ui: the form's widget has no name"},
      {"<ui><widget class='QWidget' name='W'><widget class='QTableWidget' name='t'>\n"
       "<item row='x' column='0'/></widget></widget></ui>",
       "form.ui: line 2: the row \"x\" is not a number"},
  };
  for (const TCase& c : cases) {
    try {
      Read(c.Xml);
      ADD_FAILURE() << "accepted: " << c.Xml;
    } catch (const EUiFormError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  // XML that is not well formed fails in the XML reader, with EXmlError, before any form rule is
  // checked.
  EXPECT_THROW(Read("<ui>"), EXmlError);
}

// A form on one line, as generators and minifiers write XML, gives the same texts.
TEST_F(UiTextsTest, ReadsAFormOnOneLine) {
  const std::string lines = ReadSample("AllTexts.ui");
  std::string line;
  for (const char c : lines) {
    // Both CR and LF are dropped, so no line ending of any kind is left.
    if (c != '\n' && c != '\r') line += c;
  }
  ASSERT_EQ(line.find('\n'), std::string::npos);
  const TUiForm form = Read(line);
  EXPECT_EQ(form.Name, "AllTexts");
  EXPECT_EQ(Listing(form), Listing(Read(lines)));
  // 54 is the length of the full listing in the first test, so the one-line reading also loses no
  // text.
  EXPECT_EQ(form.Texts.size(), 54u);
}

class CaptureUiFormTest : public UiTextsTest {
 protected:
  // Built with NoLoad, the file starts empty; the identifier count of 1 in the last test relies on
  // that.
  TvLangFileEdit FFile{"unused.lng", TvLangFile::NoLoad};

  std::string StrOf(const std::string& form, const std::string& path) {
    // After a successful Find, Props().Ident() gives that entry's identifier, which FindIdent
    // turns into the string's position.
    if (!FFile.Props().Find(form, path)) return "<none>";
    return FFile.StrAt(FFile.FindIdent(FFile.Props().Ident())).Str();
  }
  std::uint16_t IdentOf(const std::string& form, const std::string& path) {
    // 0 stands for "no entry", since identifiers used here start above it.
    return FFile.Props().Find(form, path) ? FFile.Props().Ident() : 0;
  }
};

TEST_F(CaptureUiFormTest, AddsNewTextsWithTheNextIdentifiersAndKeepsFiledOnes) {
  FFile.InsertIdent(21, "A message", 0);
  // Identifiers 21 and 22 are in use, 22 filed as label.text with its translation, so new texts
  // must take 23 and 24.
  FFile.AddPropStr(22, "D", "label.text", "Translated", 0);
  const TUiForm form = Read(R"(<ui><widget class="QDialog" name="D">
    <property name="windowTitle"><string>Title</string></property>
    <widget class="QLabel" name="label"><property name="text"><string>Label</string></property>
    <property name="toolTip"><string></string></property>
    <property name="font"><font><family>Serif</family><pointsize>9</pointsize><bold>true</bold>
    <strikeout>true</strikeout></font></property></widget>
    <widget class="QLabel" name="other"><property name="text"><string>Other</string></property>
    <property name="font"><font><family>Serif</family><pointsize>9</pointsize><bold>true</bold>
    <strikeout>true</strikeout></font></property></widget></widget></ui>)");

  // Two texts are new, windowTitle and other.text. label.text is already filed and keeps its
  // translation, and the empty toolTip is not filed at all.
  EXPECT_EQ(CaptureUiForm(FFile, form), 2);
  EXPECT_EQ(IdentOf("D", "windowTitle"), 23);
  EXPECT_EQ(IdentOf("D", "other.text"), 24);
  EXPECT_EQ(StrOf("D", "label.text"), "Translated");
  EXPECT_EQ(StrOf("D", "label.toolTip"), "<none>");
  ASSERT_EQ(FFile.FontCount(), 1);
  EXPECT_EQ(FFile.Fonts(0).Name, "Serif");
  EXPECT_EQ(FFile.Fonts(0).Size, 9);
  // 0b1001 sets bold and strikeout, the two styles the form's font turns on.
  EXPECT_EQ(FFile.Fonts(0).Style, 0b1001);
  // FontIndex counts from 1, so 1 refers to Fonts(0), and 0 means the text has no font, as with
  // windowTitle.
  EXPECT_EQ(FFile.StrAt(FFile.FindIdent(24)).FontIndex(), 1);
  EXPECT_EQ(FFile.StrAt(FFile.FindIdent(23)).FontIndex(), 0);

  // Captured again, nothing changes.
  const std::vector<std::uint8_t> before = FFile.SaveToBytes();
  EXPECT_EQ(CaptureUiForm(FFile, form), 0);
  EXPECT_EQ(FFile.SaveToBytes(), before);
}

TEST_F(CaptureUiFormTest, RefusesAFormWhoseNewTextsFindNoIdentifierBeforeChangingAnything) {
  // With 65534 in use, windowTitle could take 65535, the largest 16-bit identifier, but toolTip
  // finds none.
  FFile.InsertIdent(65534, "Last but one", 0);
  const TUiForm form = Read(R"(<ui><widget class="QDialog" name="D">
    <property name="windowTitle"><string>Title</string></property>
    <property name="toolTip"><string>Tip</string></property></widget></ui>)");
  try {
    CaptureUiForm(FFile, form);
    ADD_FAILURE() << "captured";
  } catch (const ENoFreeIdent& e) {
    EXPECT_EQ(e.Message(),
              "No free identifier for D.toolTip: the language file holds identifier 65535");
  }
  // The file still holds only its one identifier, so no text was added before the failure.
  EXPECT_EQ(FFile.IdentCount(), 1);
}

}  // namespace
}  // namespace vessa
