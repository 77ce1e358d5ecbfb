#pragma once

// How the texts of a Qt Widgets window are keyed in a language file. The run-time walk
// (qtwidgets/QtTextWalk.h) and the capture of Qt Designer forms (qtwidgets/UiTexts.h) both
// build their keys here, so a text captured from a .ui file and the same text of the
// uic-compiled window always meet. Nothing here needs Qt.
//
// A text is keyed by (the window's objectName, path). Designer makes object names unique
// within a form, so paths stay flat, as in the framework's forms: an object adds only its
// own objectName, whoever its parent is, and the window's own texts have no prefix.
//
//   what                                  path
//   a string property of the window       windowTitle
//   a string property of an object        label.text, actionOpen.toolTip, menuFile.title
//   QComboBox, QListWidget item texts     comboBox.Items.Text (one text, a line per item)
//   QListWidget item i's other roles      listWidget.Item0.toolTip
//   QTreeWidget header, column c          treeWidget.Column0.text
//   QTreeWidget item (top-level i, its    treeWidget.Item0.Column1.text,
//     child j, ...), column c             treeWidget.Item0.Item2.Column0.toolTip
//   QTableWidget column / row header      tableWidget.Column0.text, tableWidget.Row0.text
//   QTableWidget cell (row r, column c)   tableWidget.Row0.Column1.text
//   QTabWidget page's tab                 page.tabText, page.tabToolTip, page.tabWhatsThis
//   QToolBox page's item                  page.itemText, page.itemToolTip
//
// Item roles are text, toolTip, statusTip and whatsThis. Tab and tool box texts are keyed
// by the page widget's objectName, as uic finds the tab of a page (indexOf(page)), so they
// survive tabs added or moved in code. Whether a text takes part is decided by its last
// segment, looked up in the localiser's name list by the key rules of vessa/TextKeys.h
// ("+text" also enables "Text"); item texts taken as one text also need "Items" among the
// string-list names.
//
// An object whose objectName is empty is not keyed: its texts are left alone. Its children
// are walked all the same, since a child's path never includes its parent's name. Names
// beginning with "qt_" are Qt's own inner objects (a tab widget's tab bar, a scroll area's
// viewport) and are not keyed either.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/StringList.h"

namespace vessa {

// The roles of an item's texts, in the order the walk visits them.
inline constexpr std::array<std::string_view, 4> kItemRoles{"text", "toolTip", "statusTip",
                                                            "whatsThis"};
// The texts of a QTabWidget page's tab and of a QToolBox page's item.
inline constexpr std::string_view kTabText = "tabText";
inline constexpr std::string_view kTabToolTip = "tabToolTip";
inline constexpr std::string_view kTabWhatsThis = "tabWhatsThis";
inline constexpr std::string_view kToolBoxItemText = "itemText";
inline constexpr std::string_view kToolBoxItemToolTip = "itemToolTip";
// The name under which a widget's item texts are held as one text (comboBox.Items.Text).
inline constexpr std::string_view kItemsName = "Items";

// The names a Qt localiser translates unless told otherwise, each with a leading "+": the
// string properties that uic's retranslateUi sets, the item roles and the page texts.
std::unique_ptr<TStringList> NewQtPropNames();

// Whether an object with this objectName has keyed texts.
bool IsKeyedName(std::string_view objectName);
// The path of an object's texts: "" for the window itself, its objectName otherwise.
std::string ObjectPath(bool isWindow, std::string_view objectName);

// comboBox.Items: the path under which the widget's item texts are one text ("Text").
std::string ItemsPath(std::string_view widgetPath);
// <parent>.Item<index>: a list widget's or tree widget's item.
std::string ItemPath(std::string_view parentPath, int index);
// <parent>.Column<column>: a header column, or a column of a tree item or table row.
std::string ColumnPath(std::string_view parentPath, int column);
// <parent>.Row<row>: a table widget's row header, or the prefix of a cell in that row.
std::string RowPath(std::string_view parentPath, int row);

}  // namespace vessa
