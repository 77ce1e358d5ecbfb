#include "qtwidgets/QtTextWalk.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QMetaProperty>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/runtime/Text.h"
#include "qtwidgets/QtTextKeys.h"
#include "vessa/LangState.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

constexpr Qt::ItemDataRole kRoles[] = {Qt::DisplayRole, Qt::ToolTipRole, Qt::StatusTipRole,
                                       Qt::WhatsThisRole};
static_assert(std::size(kRoles) == kItemRoles.size());

QString LineText(const TStringList& lines, int i) {
  return QString::fromStdString(lines.Strings(i));
}

// A string property, read and written through the meta-object.
class TPropertyText final : public TQtText {
 public:
  TPropertyText(QObject& object, const QMetaProperty& property)
      : FObject(object), FProperty(property) {}
  QString Value() const override { return FProperty.read(&FObject).toString(); }
  void SetValue(const QString& value) const override { FProperty.write(&FObject, value); }
  QObject* FontHolder() const override { return &FObject; }

 private:
  QObject& FObject;
  const QMetaProperty& FProperty;
};

// The item texts of a combo box or list widget as one text, a line per item. A translation
// renames the items in order and never adds or removes any: an item's data, icon and check
// state stay, and items past the translation's last line keep their texts.
template <class Widget>
class TItemLinesText final : public TQtText {
 public:
  explicit TItemLinesText(Widget& widget) : FWidget(widget) {}
  QString Value() const override {
    TStringList lines;
    for (int i = 0; i < Count(); ++i) lines.Add(ItemText(i).toStdString());
    return QString::fromStdString(lines.Text());
  }
  void SetValue(const QString& value) const override {
    TStringList lines;
    lines.SetText(value.toStdString());
    for (int i = 0, n = std::min(Count(), lines.Count()); i < n; ++i) {
      SetItemText(i, LineText(lines, i));
    }
  }
  QObject* FontHolder() const override { return &FWidget; }

 private:
  int Count() const { return FWidget.count(); }
  QString ItemText(int i) const;
  void SetItemText(int i, const QString& text) const;

  Widget& FWidget;
};

template <>
QString TItemLinesText<QComboBox>::ItemText(int i) const {
  return FWidget.itemText(i);
}
template <>
void TItemLinesText<QComboBox>::SetItemText(int i, const QString& text) const {
  FWidget.setItemText(i, text);
}
template <>
QString TItemLinesText<QListWidget>::ItemText(int i) const {
  return FWidget.item(i)->text();
}
template <>
void TItemLinesText<QListWidget>::SetItemText(int i, const QString& text) const {
  FWidget.item(i)->setText(text);
}

// One role of an item (of a list, tree or table widget), through a getter and a setter.
template <class Get, class Set>
class TRoleText final : public TQtText {
 public:
  TRoleText(QWidget& view, Get get, Set set) : FView(view), FGet(get), FSet(set) {}
  QString Value() const override { return FGet().toString(); }
  void SetValue(const QString& value) const override { FSet(value); }
  QObject* FontHolder() const override { return &FView; }

 private:
  QWidget& FView;
  Get FGet;
  Set FSet;
};

// A page text of a tab widget or tool box, by the page's index.
template <class Container>
class TPageText final : public TQtText {
 public:
  using TGetter = QString (Container::*)(int) const;
  using TSetter = void (Container::*)(int, const QString&);
  TPageText(Container& container, int index, TGetter get, TSetter set)
      : FContainer(container), FIndex(index), FGet(get), FSet(set) {}
  QString Value() const override { return (FContainer.*FGet)(FIndex); }
  void SetValue(const QString& value) const override { (FContainer.*FSet)(FIndex, value); }
  QObject* FontHolder() const override { return &FContainer; }

 private:
  Container& FContainer;
  int FIndex;
  TGetter FGet;
  TSetter FSet;
};

// Turns sorting of an item view off for the guard's lifetime.
template <class View>
class TSortingPause {
 public:
  explicit TSortingPause(View& view) : FView(view), FWasSorting(view.isSortingEnabled()) {
    if (FWasSorting) FView.setSortingEnabled(false);
  }
  ~TSortingPause() {
    if (FWasSorting) FView.setSortingEnabled(true);
  }
  TSortingPause(const TSortingPause&) = delete;
  TSortingPause& operator=(const TSortingPause&) = delete;

 private:
  View& FView;
  bool FWasSorting;
};

// The string properties of one class that can hold a text (of type QString and writable),
// in name order, each with its name's slot in the enabled-name test.
struct TClassTexts {
  struct TProperty {
    QMetaProperty Property;
    TNameRules::TSlot Name;
  };
  std::vector<TProperty> Properties;
};

class TQtTextWalk {
 public:
  TQtTextWalk(QObject& window, const TStrings& names, const TQtTextVisitor& visitor)
      : FWindow(window), FNames(names), FVisitor(visitor) {}

  void Run() {
    if (!IsKeyedName(FWindow.objectName().toStdString())) return;
    Walk(FWindow, true);
  }

 private:
  void Walk(QObject& object, bool isWindow) {
    const std::string name = object.objectName().toStdString();
    if (isWindow || IsKeyedName(name)) {
      const std::string path = ObjectPath(isWindow, name);
      Properties(object, path);
      ItemTexts(object, path);
    }
    PageTexts(object);
    if (auto* widget = qobject_cast<QWidget*>(&object)) OutsideActions(*widget);
    // A text can make its widget create or drop inner objects (a label showing rich text
    // gets a text control), so the walk goes over a guarded copy of the children.
    std::vector<QPointer<QObject>> children(object.children().begin(), object.children().end());
    for (const QPointer<QObject>& child : children) {
      if (child != nullptr && !IsDialog(*child)) Walk(*child, false);
    }
  }

  // A dialog is a window of its own, keyed by its own name, even when its parent is this
  // window: it takes a localiser of its own.
  static bool IsDialog(const QObject& object) { return qobject_cast<const QDialog*>(&object); }

  void Visit(const std::string& prefix, std::string_view name, const TQtText& text) {
    if (FRules.IsEnabledName(FNames, name)) FVisitor(prefix, name, text);
  }

  const TClassTexts& ClassTexts(const QMetaObject& meta) {
    auto found = FClasses.find(&meta);
    if (found != FClasses.end()) return *found;
    TClassTexts texts;
    for (int i = 0; i < meta.propertyCount(); ++i) {
      const QMetaProperty property = meta.property(i);
      if (property.metaType().id() != QMetaType::QString || !property.isWritable()) continue;
      texts.Properties.push_back({property, FRules.EnabledSlot(property.name())});
    }
    std::stable_sort(texts.Properties.begin(), texts.Properties.end(),
                     [](const TClassTexts::TProperty& a, const TClassTexts::TProperty& b) {
                       return CompareText(a.Property.name(), b.Property.name()) < 0;
                     });
    return *FClasses.insert(&meta, std::move(texts));
  }

  void Properties(QObject& object, const std::string& path) {
    for (const TClassTexts::TProperty& property : ClassTexts(*object.metaObject()).Properties) {
      if (!FRules.IsEnabledName(FNames, property.Name)) continue;
      FVisitor(path, property.Property.name(), TPropertyText(object, property.Property));
    }
  }

  void ItemTexts(QObject& object, const std::string& path) {
    if (auto* combo = qobject_cast<QComboBox*>(&object)) {
      ItemLines(TItemLinesText<QComboBox>(*combo), path);
    } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
      TSortingPause<QListWidget> pause(*list);
      ItemLines(TItemLinesText<QListWidget>(*list), path);
      for (int i = 0; i < list->count(); ++i) ListItemRoles(*list, *list->item(i), path, i);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&object)) {
      TSortingPause<QTreeWidget> pause(*tree);
      if (QTreeWidgetItem* header = tree->headerItem()) TreeColumns(*tree, *header, path);
      for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        TreeItem(*tree, *tree->topLevelItem(i), ItemPath(path, i));
      }
    } else if (auto* table = qobject_cast<QTableWidget*>(&object)) {
      TSortingPause<QTableWidget> pause(*table);
      TableItems(*table, path);
    }
  }

  void ItemLines(const TQtText& text, const std::string& path) {
    const std::string items = ItemsPath(path);
    if (FRules.IsStringListName(CurrentStrListNames(), items)) Visit(items, kStringListText, text);
  }

  template <class Get, class Set>
  void Role(QWidget& view, const std::string& prefix, std::size_t role, Get get, Set set) {
    Visit(prefix, kItemRoles[role], TRoleText<Get, Set>(view, get, set));
  }

  void ListItemRoles(QListWidget& list, QListWidgetItem& item, const std::string& path, int index) {
    const std::string prefix = ItemPath(path, index);
    // The text role is part of the items' one text.
    for (std::size_t role = 1; role < kItemRoles.size(); ++role) {
      Role(
          list, prefix, role, [&item, role] { return item.data(kRoles[role]); },
          [&item, role](const QString& value) { item.setData(kRoles[role], value); });
    }
  }

  void TreeColumns(QTreeWidget& tree, QTreeWidgetItem& item, const std::string& prefix) {
    for (int column = 0; column < item.columnCount(); ++column) {
      const std::string columnPath = ColumnPath(prefix, column);
      for (std::size_t role = 0; role < kItemRoles.size(); ++role) {
        Role(
            tree, columnPath, role,
            [&item, column, role] { return item.data(column, kRoles[role]); },
            [&item, column, role](const QString& value) {
              item.setData(column, kRoles[role], value);
            });
      }
    }
  }

  void TreeItem(QTreeWidget& tree, QTreeWidgetItem& item, const std::string& path) {
    TreeColumns(tree, item, path);
    for (int i = 0; i < item.childCount(); ++i) TreeItem(tree, *item.child(i), ItemPath(path, i));
  }

  void TableItem(QTableWidget& table, QTableWidgetItem* item, const std::string& prefix) {
    if (item == nullptr) return;
    for (std::size_t role = 0; role < kItemRoles.size(); ++role) {
      Role(
          table, prefix, role, [item, role] { return item->data(kRoles[role]); },
          [item, role](const QString& value) { item->setData(kRoles[role], value); });
    }
  }

  void TableItems(QTableWidget& table, const std::string& path) {
    for (int column = 0; column < table.columnCount(); ++column) {
      TableItem(table, table.horizontalHeaderItem(column), ColumnPath(path, column));
    }
    for (int row = 0; row < table.rowCount(); ++row) {
      TableItem(table, table.verticalHeaderItem(row), RowPath(path, row));
    }
    for (int row = 0; row < table.rowCount(); ++row) {
      const std::string rowPath = RowPath(path, row);
      for (int column = 0; column < table.columnCount(); ++column) {
        TableItem(table, table.item(row, column), ColumnPath(rowPath, column));
      }
    }
  }

  // Tab and tool box texts are keyed by their page, whatever the container is called.
  void PageTexts(QObject& object) {
    if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
      for (int i = 0; i < tabs->count(); ++i) {
        const std::string page = tabs->widget(i)->objectName().toStdString();
        if (!IsKeyedName(page)) continue;
        using TTab = TPageText<QTabWidget>;
        Visit(page, kTabText, TTab(*tabs, i, &QTabWidget::tabText, &QTabWidget::setTabText));
        Visit(page, kTabToolTip,
              TTab(*tabs, i, &QTabWidget::tabToolTip, &QTabWidget::setTabToolTip));
        Visit(page, kTabWhatsThis,
              TTab(*tabs, i, &QTabWidget::tabWhatsThis, &QTabWidget::setTabWhatsThis));
      }
    } else if (auto* box = qobject_cast<QToolBox*>(&object)) {
      for (int i = 0; i < box->count(); ++i) {
        const std::string page = box->widget(i)->objectName().toStdString();
        if (!IsKeyedName(page)) continue;
        using TItem = TPageText<QToolBox>;
        Visit(page, kToolBoxItemText, TItem(*box, i, &QToolBox::itemText, &QToolBox::setItemText));
        Visit(page, kToolBoxItemToolTip,
              TItem(*box, i, &QToolBox::itemToolTip, &QToolBox::setItemToolTip));
      }
    }
  }

  // Actions that a widget shows but the window's tree does not hold (shared actions owned
  // elsewhere); the tree's own are visited as its children.
  void OutsideActions(QWidget& widget) {
    for (QAction* action : widget.actions()) {
      if (IsInWindow(*action) || FOutsideActions.contains(action)) continue;
      FOutsideActions.insert(action);
      Walk(*action, false);
    }
  }

  bool IsInWindow(const QObject& object) const {
    for (const QObject* o = &object; o != nullptr; o = o->parent()) {
      if (o == &FWindow) return true;
    }
    return false;
  }

  QObject& FWindow;
  const TStrings& FNames;
  const TQtTextVisitor& FVisitor;
  TNameRules FRules;
  QHash<const QMetaObject*, TClassTexts> FClasses;  // built once per walk
  QSet<const QAction*> FOutsideActions;
};

}  // namespace

void WalkQtTexts(QObject& window, const TStrings& names, const TQtTextVisitor& visitor) {
  TQtTextWalk(window, names, visitor).Run();
}

}  // namespace vessa
