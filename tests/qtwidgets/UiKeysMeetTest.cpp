// A Designer form captured as lngtool does and the same form compiled by uic and translated
// at run time meet on the same keys, for every kind of text.

#include <QKeySequence>
#include <QMainWindow>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/QtTextWalk.h"
#include "qtwidgets/UiTexts.h"
#include "tests/qtwidgets/QtTestSupport.h"
#include "ui_AllTexts.h"
#include "vessa/TextKeys.h"

namespace vessa::qt_test {
namespace {

std::string ReadSample(const std::string& name) {
  std::ifstream in(std::string(VESSA_UI_SAMPLES_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The translation of a captured text: its key; a shortcut another one, as its widget shows it.
std::string Marked(const TUiText& text) {
  if (text.Path.ends_with(".shortcut")) {
    return QKeySequence(QString::fromStdString("Alt+" + text.Value)).toString().toStdString();
  }
  return "«" + text.Path + "»";
}

using UiKeysMeetTest = QtLocaliserFixture;

TEST_F(UiKeysMeetTest, ACapturedFormAndItsCompiledWindowMeetOnEveryKey) {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  const TUiForm form = ReadUiForm(ReadSample("AllTexts.ui"), "AllTexts.ui", *names);
  std::vector<TTextEntry> marked;
  for (const TUiText& text : form.Texts) marked.push_back({form.Name, text.Path, Marked(text)});
  WriteLang("marked", marked);

  QMainWindow window;
  Ui::AllTexts ui;
  ui.setupUi(&window);
  SetLanguage("marked");
  new TvQtLocaliser(window);

  // Every captured text was found at run time under its key, and carries its translation.
  std::map<std::string, QString> live;
  WalkQtTexts(window, *names,
              [&live](const std::string& prefix, std::string_view name, const TQtText& text) {
                live.emplace(JoinPath(prefix, name), text.Value());
              });
  for (const TTextEntry& entry : marked) {
    ASSERT_EQ(live.count(entry.Path), 1u) << entry.Path << " is not met at run time";
    EXPECT_EQ(live.at(entry.Path).toStdString(), entry.Str) << entry.Path;
  }

  // One of each kind, read back from the widgets themselves.
  EXPECT_EQ(window.windowTitle(), "«windowTitle»");
  EXPECT_EQ(ui.label->text(), "«label.text»");
  EXPECT_EQ(ui.spinBox->suffix(), "«spinBox.suffix»");
  EXPECT_EQ(ui.comboBox->itemText(2), "«comboBox.Item2.text»");
  EXPECT_EQ(ui.listWidget->item(1)->text(), "«listWidget.Item1.text»");
  EXPECT_EQ(ui.listWidget->item(0)->toolTip(), "«listWidget.Item0.toolTip»");
  EXPECT_EQ(ui.treeWidget->headerItem()->text(1), "«treeWidget.Column1.text»");
  EXPECT_EQ(ui.treeWidget->topLevelItem(0)->child(0)->text(1),
            "«treeWidget.Item0.Item0.Column1.text»");
  EXPECT_EQ(ui.treeWidget->topLevelItem(0)->statusTip(1), "«treeWidget.Item0.Column1.statusTip»");
  EXPECT_EQ(ui.tableWidget->horizontalHeaderItem(0)->toolTip(), "«tableWidget.Column0.toolTip»");
  EXPECT_EQ(ui.tableWidget->verticalHeaderItem(1)->text(), "«tableWidget.Row1.text»");
  EXPECT_EQ(ui.tableWidget->item(1, 0)->whatsThis(), "«tableWidget.Row1.Column0.whatsThis»");
  EXPECT_EQ(ui.tabWidget->tabText(0), "«tabFirst.tabText»");
  EXPECT_EQ(ui.tabWidget->tabToolTip(0), "«tabFirst.tabToolTip»");
  EXPECT_EQ(ui.tabWidget->tabWhatsThis(0), "«tabFirst.tabWhatsThis»");
  EXPECT_EQ(ui.toolBox->itemText(1), "«pageTwo.itemText»");
  EXPECT_EQ(ui.toolBox->itemToolTip(0), "«pageOne.itemToolTip»");
  EXPECT_EQ(ui.menuRecent->title(), "«menuRecent.title»");
  EXPECT_EQ(ui.actionOpen->text(), "«actionOpen.text»");
  EXPECT_EQ(ui.actionOpen->iconText(), "«actionOpen.iconText»");
  EXPECT_EQ(ui.actionOpen->shortcut(), QKeySequence("Ctrl+Alt+O"));
  EXPECT_EQ(ui.toolBar->windowTitle(), "«toolBar.windowTitle»");
}

}  // namespace
}  // namespace vessa::qt_test
