#include "qtwidgets/QtTextWalk.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QMetaProperty>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "qtwidgets/QtTextKeys.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// Dynamic properties Qt sets on widgets for itself begin with this.
constexpr char kInnerPropertyPrefix[] = "_q_";

constexpr Qt::ItemDataRole kRoles[] = {Qt::DisplayRole, Qt::ToolTipRole, Qt::StatusTipRole,
                                       Qt::WhatsThisRole};
static_assert(std::size(kRoles) == kItemRoles.size());

// How a property of an object is read and written: through the meta-object for a property
// of its class, by name for a dynamic property (what Designer stores with stdset="0" and uic
// sets with setProperty).
class TPropertyAccess {
 public:
  explicit TPropertyAccess(const QMetaProperty& property) : FProperty(&property) {}
  explicit TPropertyAccess(const char* dynamicName) : FDynamicName(dynamicName) {}

  QVariant Read(const QObject& object) const {
    return FProperty != nullptr ? FProperty->read(&object) : object.property(FDynamicName);
  }
  void Write(QObject& object, const QVariant& value) const {
    if (FProperty != nullptr) {
      FProperty->write(&object, value);
    } else {
      object.setProperty(FDynamicName, value);
    }
  }

 private:
  const QMetaProperty* FProperty = nullptr;
  const char* FDynamicName = nullptr;
};

// A text property: a string, or a key sequence taken as its text, which is made from a text
// as uic makes a translated shortcut.
class TPropertyText final : public TQtText {
 public:
  TPropertyText(QObject& object, TPropertyAccess property, bool isKeySequence)
      : FObject(object), FProperty(property), FIsKeySequence(isKeySequence) {}
  QString Value() const override {
    const QVariant value = FProperty.Read(FObject);
    if (FIsKeySequence) return value.value<QKeySequence>().toString(QKeySequence::NativeText);
    return value.toString();
  }
  void SetValue(const QString& value) const override {
    if (FIsKeySequence) {
      FProperty.Write(FObject, QVariant::fromValue(QKeySequence(value)));
    } else {
      FProperty.Write(FObject, value);
    }
  }
  QObject* FontHolder() const override { return &FObject; }

 private:
  QObject& FObject;
  TPropertyAccess FProperty;
  bool FIsKeySequence;
};

// One element of a string list property. Setting it writes the list back with that element
// replaced (uic's retranslateUi sets the whole list, each element translated on its own); an
// element the list no longer has is left alone, and an unchanged one writes nothing.
class TListElementText final : public TQtText {
 public:
  TListElementText(QObject& object, TPropertyAccess property, qsizetype index)
      : FObject(object), FProperty(property), FIndex(index) {}
  QString Value() const override {
    const QStringList list = FProperty.Read(FObject).toStringList();
    return FIndex < list.size() ? list[FIndex] : QString();
  }
  void SetValue(const QString& value) const override {
    QStringList list = FProperty.Read(FObject).toStringList();
    if (FIndex >= list.size() || list[FIndex] == value) return;
    list[FIndex] = value;
    FProperty.Write(FObject, list);
  }
  QObject* FontHolder() const override { return &FObject; }

 private:
  QObject& FObject;
  TPropertyAccess FProperty;
  qsizetype FIndex;
};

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

// A page text of a tab widget or tool box, by the page's index. A tab widget lays its tab bar
// out again for any text it is given, the one it shows too, so an unchanged text is not set.
template <class Container>
class TPageText final : public TQtText {
 public:
  using TGetter = QString (Container::*)(int) const;
  using TSetter = void (Container::*)(int, const QString&);
  TPageText(Container& container, int index, TGetter get, TSetter set)
      : FContainer(container), FIndex(index), FGet(get), FSet(set) {}
  QString Value() const override { return (FContainer.*FGet)(FIndex); }
  void SetValue(const QString& value) const override {
    if (Value() != value) (FContainer.*FSet)(FIndex, value);
  }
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

// What the walk needs to know of one class, found once through its meta-object: the
// properties that can hold a text (a QString, a QKeySequence or a QStringList, writable and
// one Designer can store, objectName apart) in the meta-object's order, each with its name's
// slot in the enabled-name test, and which of the classes with texts other than properties,
// if any, it is.
struct TClassTexts {
  enum class TValue { String, KeySequence, StringList };
  struct TProperty {
    QMetaProperty Property;
    const char* Name;  // the meta-object's, for as long as the class's code is loaded
    TNameRules::TSlot Slot;
    TValue Value;
  };
  enum class TKind { Plain, ComboBox, ListWidget, TreeWidget, TableWidget, TabWidget, ToolBox };

  const char* ClassName = nullptr;  // the meta-object's
  std::vector<TProperty> Properties;
  TKind Kind = TKind::Plain;
  bool IsWidget = false;
  bool IsDialog = false;
};

// Those of the walk's classes that have texts other than properties, as qobject_cast would
// find them, the first that `meta` inherits.
TClassTexts::TKind KindOf(const QMetaObject& meta) {
  using TKind = TClassTexts::TKind;
  constexpr std::pair<const QMetaObject*, TKind> kKinds[] = {
      {&QComboBox::staticMetaObject, TKind::ComboBox},
      {&QListWidget::staticMetaObject, TKind::ListWidget},
      {&QTreeWidget::staticMetaObject, TKind::TreeWidget},
      {&QTableWidget::staticMetaObject, TKind::TableWidget},
      {&QTabWidget::staticMetaObject, TKind::TabWidget},
      {&QToolBox::staticMetaObject, TKind::ToolBox}};
  for (const auto& [base, kind] : kKinds) {
    if (meta.inherits(base)) return kind;
  }
  return TKind::Plain;
}

// What the walks of a thread keep: each class's text properties, found once through its
// meta-object, with their names' slots in the enabled-name test, which follows the name list
// as it is at each look. Meta-objects are keyed by address, which stays theirs while their
// class's code is loaded; an entry also notes its class's name, by the address of the
// meta-object's own text, so that a class loaded where an unloaded one was is not taken for
// it. A handler that a text's setter calls may start a walk of its own (a language set in the
// middle of a pass), so entries stay where they are while others are added.
struct TClasses {
  TQtNameRules Rules;
  std::unordered_map<const QMetaObject*, TClassTexts> Texts;
  // The slots of the item roles' names, kItemRoles's order: items are many.
  std::array<TQtNameRules::TSlot, kItemRoles.size()> Roles = RoleSlots(Rules);

  static std::array<TQtNameRules::TSlot, kItemRoles.size()> RoleSlots(TQtNameRules& rules) {
    std::array<TQtNameRules::TSlot, kItemRoles.size()> roles{};
    for (std::size_t role = 0; role < kItemRoles.size(); ++role) {
      roles[role] = rules.Slot(kItemRoles[role]);
    }
    return roles;
  }
};

// The classes of the calling thread's walks: Qt's widgets live in one thread, and every window
// of a program holds objects of the same few classes, so a new window's first walk finds them.
TClasses& ThreadClasses() {
  thread_local TClasses classes;
  return classes;
}

class TQtTextWalk {
 public:
  TQtTextWalk(QObject& window, const TStrings& names, const TQtTextVisitor& visitor,
              const TQtNameFilter& wanted, TClasses& classes)
      : FWindow(window),
        FNames(names),
        FVisitor(visitor),
        FWanted(wanted),
        FRules(classes.Rules),
        FClasses(classes.Texts),
        FRoles(classes.Roles) {}

  void Run() {
    if (!IsKeyedName(FWindow.objectName().toStdString())) return;
    Walk(FWindow, true);
  }

 private:
  enum class TAnswer : std::uint8_t { Unknown, No, Yes };

  void Walk(QObject& object, bool isWindow) {
    const TClassTexts& texts = ClassTexts(*object.metaObject());
    // A dialog is a window of its own, keyed by its own name, even when its parent is this
    // window: it takes a localiser of its own.
    if (texts.IsDialog && !isWindow) return;
    // Most objects hold no wanted text: their names are not read.
    if (isWindow || MayHoldTexts(object, texts)) {
      const QByteArray utf8 = object.objectName().toUtf8();
      const std::string_view name(utf8.constData(), static_cast<std::size_t>(utf8.size()));
      if (isWindow || IsKeyedName(name)) {
        const std::string path = ObjectPath(isWindow, name);
        Properties(object, path, texts);
        ItemTexts(object, path, texts.Kind);
      }
    }
    PageTexts(object, texts.Kind);
    if (texts.IsWidget) OutsideActions(static_cast<QWidget&>(object));
    // A text can make its widget create or drop inner objects (a label showing rich text
    // gets a text control), so the walk goes over the children as they were when it came.
    const QObjectList children = object.children();
    for (QObject* child : children) {
      if (IsStillChild(object, children, child)) Walk(*child, false);
    }
  }

  // Whether `child`, one of `before` (a copy of the parent's children), is still a child: the
  // copy shares the parent's list until the list changes, so while they share, every one is.
  static bool IsStillChild(const QObject& parent, const QObjectList& before, QObject* child) {
    const QObjectList& now = parent.children();
    return now.constData() == before.constData() || now.contains(child);
  }

  // Whether texts named `name`, at `slot`, are enabled and wanted. The answer is kept while
  // the name list stays as it is: a handler a setter calls may change the list mid-walk.
  bool Takes(TQtNameRules::TSlot slot, std::string_view name) {
    // Asked for every property of every object: the kept answer is found inline.
    if (slot < FAnswers.size() && FAnswers[slot] != TAnswer::Unknown &&
        FNames.Version() == FAnswersVersion) {
      return FAnswers[slot] == TAnswer::Yes;
    }
    return WorkOutTakes(slot, name);
  }
  bool Takes(std::string_view name) { return Takes(FRules.Slot(name), name); }

  [[gnu::noinline]] bool WorkOutTakes(TQtNameRules::TSlot slot, std::string_view name) {
    const TStrings::TVersion version = FNames.Version();
    if (version != FAnswersVersion) {
      FAnswers.assign(FAnswers.size(), TAnswer::Unknown);
      FAnswersVersion = version;
    }
    if (slot >= FAnswers.size()) FAnswers.resize(slot + 1, TAnswer::Unknown);
    const bool takes = FRules.IsEnabled(FNames, slot) && (!FWanted || FWanted(name));
    FAnswers[slot] = takes ? TAnswer::Yes : TAnswer::No;
    return takes;
  }

  // Whether the object may hold a text the walk takes: a property of its class, items, or
  // dynamic properties.
  bool MayHoldTexts(const QObject& object, const TClassTexts& texts) {
    if (texts.Kind != TClassTexts::TKind::Plain || !object.dynamicPropertyNames().isEmpty()) {
      return true;
    }
    for (const TClassTexts::TProperty& property : texts.Properties) {
      if (Takes(property.Slot, property.Name)) return true;
    }
    return false;
  }

  void Visit(const std::string& prefix, std::string_view name, const TQtText& text) {
    if (Takes(name)) FVisitor(prefix, name, text);
  }

  // The kind of text `property` holds, or none when it holds none.
  static std::optional<TClassTexts::TValue> TextValueOf(const QMetaProperty& property) {
    if (!property.isWritable() || !property.isDesignable() ||
        std::string_view(property.name()) == kObjectNameProperty) {
      return std::nullopt;
    }
    switch (property.metaType().id()) {
      case QMetaType::QString:
        return TClassTexts::TValue::String;
      case QMetaType::QKeySequence:
        return TClassTexts::TValue::KeySequence;
      case QMetaType::QStringList:
        return TClassTexts::TValue::StringList;
      default:
        return std::nullopt;
    }
  }

  // Siblings are often of one class: the entry found last is tried first.
  const TClassTexts& ClassTexts(const QMetaObject& meta) {
    if (&meta != FLastMeta) {
      FLastTexts = &FindClassTexts(meta);
      FLastMeta = &meta;
    }
    return *FLastTexts;
  }

  const TClassTexts& FindClassTexts(const QMetaObject& meta) {
    auto found = FClasses.find(&meta);
    if (found != FClasses.end() && found->second.ClassName == meta.className()) {
      return found->second;
    }
    TClassTexts texts;
    texts.ClassName = meta.className();
    // A class's properties are its base class's, then its own: only its own are asked about.
    if (const QMetaObject* base = meta.superClass()) {
      texts.Properties = FindClassTexts(*base).Properties;
    }
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
      const QMetaProperty property = meta.property(i);
      if (const std::optional<TClassTexts::TValue> value = TextValueOf(property)) {
        texts.Properties.push_back(
            {property, property.name(), FRules.Slot(property.name()), *value});
      }
    }
    texts.Kind = KindOf(meta);
    texts.IsWidget = meta.inherits(&QWidget::staticMetaObject);
    texts.IsDialog = meta.inherits(&QDialog::staticMetaObject);
    return FClasses.insert_or_assign(&meta, std::move(texts)).first->second;
  }

  void Properties(QObject& object, const std::string& path, const TClassTexts& texts) {
    for (const TClassTexts::TProperty& property : texts.Properties) {
      if (!Takes(property.Slot, property.Name)) continue;
      const TPropertyAccess access(property.Property);
      if (property.Value == TClassTexts::TValue::StringList) {
        ListElements(object, path, property.Name, access);
      } else {
        FVisitor(path, property.Name,
                 TPropertyText(object, access, property.Value == TClassTexts::TValue::KeySequence));
      }
    }
    DynamicProperties(object, path);
  }

  // The string and string list properties the object holds besides its class's, after them,
  // as Designer writes them (stdset="0") after the class's own; Qt's inner ones ("_q_") apart.
  void DynamicProperties(QObject& object, const std::string& path) {
    const QList<QByteArray> names = object.dynamicPropertyNames();
    for (const QByteArray& name : names) {
      if (name.startsWith(kInnerPropertyPrefix) || !Takes(name.constData())) {
        continue;
      }
      const TPropertyAccess access(name.constData());
      const int type = access.Read(object).metaType().id();
      if (type == QMetaType::QString) {
        FVisitor(path, name.constData(), TPropertyText(object, access, false));
      } else if (type == QMetaType::QStringList) {
        ListElements(object, path, name.constData(), access);
      }
    }
  }

  // The elements the list holds when the walk meets it, each a text filed under the list's
  // name (path.Line0.choices).
  void ListElements(QObject& object, const std::string& path, std::string_view name,
                    const TPropertyAccess& access) {
    const qsizetype count = access.Read(object).toStringList().size();
    for (qsizetype i = 0; i < count; ++i) {
      FVisitor(LinePath(path, static_cast<int>(i)), name, TListElementText(object, access, i));
    }
  }

  void ItemTexts(QObject& object, const std::string& path, TClassTexts::TKind kind) {
    switch (kind) {
      case TClassTexts::TKind::ComboBox: {
        auto& combo = static_cast<QComboBox&>(object);
        for (int i = 0; i < combo.count(); ++i) ComboItem(combo, path, i);
        break;
      }
      case TClassTexts::TKind::ListWidget: {
        auto& list = static_cast<QListWidget&>(object);
        TSortingPause<QListWidget> pause(list);
        for (int i = 0; i < list.count(); ++i) ListItemRoles(list, *list.item(i), path, i);
        break;
      }
      case TClassTexts::TKind::TreeWidget: {
        auto& tree = static_cast<QTreeWidget&>(object);
        TSortingPause<QTreeWidget> pause(tree);
        if (QTreeWidgetItem* header = tree.headerItem()) TreeColumns(tree, *header, path);
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
          TreeItem(tree, *tree.topLevelItem(i), ItemPath(path, i));
        }
        break;
      }
      case TClassTexts::TKind::TableWidget: {
        auto& table = static_cast<QTableWidget&>(object);
        TSortingPause<QTableWidget> pause(table);
        TableItems(table, path);
        break;
      }
      default:
        break;
    }
  }

  template <class Get, class Set>
  void Role(QWidget& view, const std::string& prefix, std::size_t role, Get get, Set set) {
    if (Takes(FRoles[role], kItemRoles[role])) {
      FVisitor(prefix, kItemRoles[role], TRoleText<Get, Set>(view, get, set));
    }
  }

  // A combo box item has a text only; uic sets no other role of it.
  void ComboItem(QComboBox& combo, const std::string& path, int index) {
    Role(
        combo, ItemPath(path, index), 0,
        [&combo, index] { return QVariant(combo.itemText(index)); },
        [&combo, index](const QString& value) { combo.setItemText(index, value); });
  }

  void ListItemRoles(QListWidget& list, QListWidgetItem& item, const std::string& path, int index) {
    const std::string prefix = ItemPath(path, index);
    for (std::size_t role = 0; role < kItemRoles.size(); ++role) {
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
  void PageTexts(QObject& object, TClassTexts::TKind kind) {
    if (kind == TClassTexts::TKind::TabWidget) {
      auto& tabs = static_cast<QTabWidget&>(object);
      for (int i = 0; i < tabs.count(); ++i) {
        const std::string page = tabs.widget(i)->objectName().toStdString();
        if (!IsKeyedName(page)) continue;
        using TTab = TPageText<QTabWidget>;
        Visit(page, kTabText, TTab(tabs, i, &QTabWidget::tabText, &QTabWidget::setTabText));
        Visit(page, kTabToolTip,
              TTab(tabs, i, &QTabWidget::tabToolTip, &QTabWidget::setTabToolTip));
        Visit(page, kTabWhatsThis,
              TTab(tabs, i, &QTabWidget::tabWhatsThis, &QTabWidget::setTabWhatsThis));
      }
    } else if (kind == TClassTexts::TKind::ToolBox) {
      auto& box = static_cast<QToolBox&>(object);
      for (int i = 0; i < box.count(); ++i) {
        const std::string page = box.widget(i)->objectName().toStdString();
        if (!IsKeyedName(page)) continue;
        using TItem = TPageText<QToolBox>;
        Visit(page, kToolBoxItemText, TItem(box, i, &QToolBox::itemText, &QToolBox::setItemText));
        Visit(page, kToolBoxItemToolTip,
              TItem(box, i, &QToolBox::itemToolTip, &QToolBox::setItemToolTip));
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
  const TQtNameFilter& FWanted;
  std::vector<TAnswer> FAnswers;       // by name slot, about the list at FAnswersVersion
  TStrings::TVersion FAnswersVersion;  // none at first
  TQtNameRules& FRules;
  std::unordered_map<const QMetaObject*, TClassTexts>& FClasses;
  const std::array<TQtNameRules::TSlot, kItemRoles.size()>& FRoles;
  const QMetaObject* FLastMeta = nullptr;  // the class ClassTexts gave last, and its entry
  const TClassTexts* FLastTexts = nullptr;
  QSet<const QAction*> FOutsideActions;
};

}  // namespace

void WalkQtTexts(QObject& window, const TStrings& names, const TQtTextVisitor& visitor,
                 const TQtNameFilter& wanted) {
  TQtTextWalk(window, names, visitor, wanted, ThreadClasses()).Run();
}

}  // namespace vessa
