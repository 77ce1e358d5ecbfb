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
//   a string property of an object        label.text, actionOpen.shortcut, menuFile.title
//   element i of a string list property   Line0.choices (the window's own),
//                                         sizePicker.Line2.choices
//   QComboBox item i                      comboBox.Item0.text
//   QListWidget item i                    listWidget.Item0.text, listWidget.Item0.toolTip
//   QTreeWidget header, column c          treeWidget.Column0.text
//   QTreeWidget item (top-level i, its    treeWidget.Item0.Column1.text,
//     child j, ...), column c             treeWidget.Item0.Item2.Column0.toolTip
//   QTableWidget column / row header      tableWidget.Column0.text, tableWidget.Row0.text
//   QTableWidget cell (row r, column c)   tableWidget.Row0.Column1.text
//   QTabWidget page's tab                 page.tabText, page.tabToolTip, page.tabWhatsThis
//   QToolBox page's item                  page.itemText, page.itemToolTip
//
// Items, columns and rows are numbered as uic numbers them: by their position among all
// items of their parent, those whose texts are not translated (notr) included, and a tree
// item's columns by its text properties, each of which begins the next column whether it is
// translated or not. Item roles are text, toolTip, statusTip and whatsThis. Tab and tool box
// texts are keyed by the page widget's objectName, as uic finds the tab of a page
// (indexOf(page)), so they survive tabs added or moved in code.
//
// A property is any string property (QString) or key sequence (QKeySequence, taken as its
// text) of the object's class, read and written through its QMetaProperty, that Designer
// can store; objectName is never a text, since it is the key itself. A string list property
// (QStringList, typically of a custom widget) gives a text per element, numbered by its
// position in the list, as uic translates such a list element by element. A dynamic property
// holding a string or string list (Designer's stdset="0") is keyed by its name alike. Whether a
// text takes part is decided by its last segment, looked up in the localiser's name list by the key
// rules of vessa/TextKeys.h ("+text" also enables "Text"); "+*" in the list enables every name, and
// the list NewQtPropNames gives holds just that, so every text uic translates takes part. An
// element's last segment is its property's name, so that name decides for the whole list, and its
// Line segment meets no item, column or row.
//
// Language files written before items were keyed one by one hold a combo box's or list
// widget's item texts as one text, a line per item, under comboBox.Items.Text. Such a file is
// still read: an item without an entry of its own takes its line of that text, unless the
// line is empty (an empty line stood for an item that was not translated).
//
// An object whose objectName is empty is not keyed: its texts are left alone. Its children
// are walked all the same, since a child's path never includes its parent's name. Names
// beginning with "qt_" are Qt's own inner objects (a tab widget's tab bar, a scroll area's
// viewport) and are not keyed either.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/classes/StringList.h"
#include "vessa/TextKeys.h"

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
// The name that, enabled ("+*"), enables every name.
inline constexpr std::string_view kEveryName = "*";
// The property that names an object, which is never one of its texts.
inline constexpr std::string_view kObjectNameProperty = "objectName";

// The names a Qt localiser translates unless told otherwise: "+*", every name, so that every
// text uic's retranslateUi translates takes part.
std::unique_ptr<TStringList> NewQtPropNames();

// Whether the texts filed under `name` take part: "+" and the name, or "+*", in `names`.
// Answers follow the list as it is when asked (TNameRules).
class TQtNameRules {
 public:
  using TSlot = TNameRules::TSlot;

  TSlot Slot(std::string_view name) { return FRules.EnabledSlot(name); }
  bool IsEnabled(const TStrings& names, TSlot name) {
    return FRules.IsEnabledName(names, name) || FRules.IsEnabledName(names, FEvery);
  }
  bool IsEnabled(const TStrings& names, std::string_view name) {
    return IsEnabled(names, Slot(name));
  }

 private:
  TNameRules FRules;
  TSlot FEvery = FRules.EnabledSlot(kEveryName);
};

// Whether an object with this objectName has keyed texts.
bool IsKeyedName(std::string_view objectName);
// The path of an object's texts: "" for the window itself, its objectName otherwise.
std::string ObjectPath(bool isWindow, std::string_view objectName);

// Where a language file written before items were keyed one by one keeps the text of the
// item at `itemPrefix` (comboBox.Item2): the path of its widget's one item text
// (comboBox.Items.Text) and the item's line in it. None when the text `name` at `itemPrefix`
// is no item's text.
struct TItemLine {
  std::string Path;
  int Line;
};
std::optional<TItemLine> OldItemLine(std::string_view itemPrefix, std::string_view name);
// <parent>.Item<index>: a list widget's or tree widget's item.
std::string ItemPath(std::string_view parentPath, int index);
// <parent>.Column<column>: a header column, or a column of a tree item or table row.
std::string ColumnPath(std::string_view parentPath, int column);
// <parent>.Row<row>: a table widget's row header, or the prefix of a cell in that row.
std::string RowPath(std::string_view parentPath, int row);
// <parent>.Line<line>: the prefix of element `line` of a string list property of the object
// at `parentPath`.
std::string LinePath(std::string_view parentPath, int line);

}  // namespace vessa
