#pragma once

// The walk over a live Qt window: finds every text that qtwidgets/QtTextKeys.h keys, with
// the rules of the framework's property walk wherever they apply, and hands each to a
// visitor. What happens to a text (translate it, read it) is the visitor's business.
//
// The window and every object below it are visited depth first, children in their order,
// except dialogs below the window, which are windows of their own with localisers of their own;
// the window's own actions and the actions of its widgets (menus, tool bars) that live
// outside the window's object tree are visited once each, after the widget that shows
// them. Of each keyed object the walk visits, in this order:
//   1. its text properties (QMetaObject: a QString or QKeySequence, writable and designable,
//      objectName apart) whose names are enabled, in the order the classes declare them, base
//      classes first: the order Designer writes them in and uic's retranslateUi sets them.
//      The order matters: setting a button's text also sets its shortcut (to the text's
//      mnemonic), so the text has to come before the shortcut. A QStringList property of the
//      same kind is visited in its place, element by element. Then its dynamic properties
//      (Designer's stdset="0", which uic sets by name) that hold a QString or QStringList,
//      Qt's own ("_q_") apart, in the order they were set;
//   2. the texts that are not properties: items of a combo box, list, tree or table widget,
//      the tabs of a tab widget's pages and the items of a tool box's pages.
// While it visits the items of a sorting list, tree or table widget, sorting is off, as
// uic's retranslateUi does it, so that a changed text does not move the items under it.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/Strings.h"

namespace vessa {

// One text that the walk found.
class TQtText {
 public:
  virtual QString Value() const = 0;
  virtual void SetValue(const QString& value) const = 0;
  // The object whose font a font filed with the text sets: the widget or action whose
  // property the text is; for item, tab and tool box texts the widget that shows them.
  virtual QObject* FontHolder() const = 0;

 protected:
  ~TQtText() = default;
};

// Called with the path of the object or item that holds the text (label, "" for the window
// itself, comboBox.Item0), the text's name (text, shortcut) and the text. The text's path within
// the window is the two joined: JoinPath(prefix, name).
using TQtTextVisitor =
    std::function<void(const std::string& prefix, std::string_view name, const TQtText& text)>;

// Which texts a visitor wants, by their name (the last path segment): one that translates
// needs only the names its language file holds texts under. Asked once a name for a walk.
using TQtNameFilter = std::function<bool(std::string_view name)>;

// Visits every text of `window` and the objects below it whose last path segment is
// enabled in `names` (TQtNameRules, qtwidgets/QtTextKeys.h), each name looked up in the list
// as it is when the walk meets the text, and wanted by `wanted`, if given. A window without an
// objectName has no key, so nothing in it is visited. What the walk learns about a class
// (which of its properties are texts) is kept for the thread's later walks.
void WalkQtTexts(QObject& window, const TStrings& names, const TQtTextVisitor& visitor,
                 const TQtNameFilter& wanted = nullptr);

}  // namespace vessa
