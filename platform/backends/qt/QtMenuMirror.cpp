/*
 * Mirrors a TMainMenu's item tree onto a QMenuBar. Build clears the bar, then AddItems and
 * CreateAction walk the items depth first and record each item's action in FActions and each
 * action's item in FItems. Update later patches one action in place, or returns false so the
 * caller rebuilds, and Forget drops a destroyed item from both maps. Triggered maps a chosen
 * action back to its item, puts the check marks back to the model's, and only then calls UserClick
 * through ActAsUser. Only objects the bar parents directly go into FOwned; deeper ones are Qt
 * children of their sub-menu and go with it.
 */
#include "platform/backends/qt/QtMenuMirror.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "platform/backends/qt/QtUserAct.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"

namespace vessa {

namespace {

bool IsSeparator(const TMenuItem& item) { return item.Caption() == "-"; }

// The model's check mark: radio items always show their indicator, other items only while
// they are checked.
void ApplyCheck(const TMenuItem& item, QAction& action) {
  // An unchecked non-radio item is left uncheckable, so Qt draws no empty indicator beside it.
  action.setCheckable(item.RadioItem() || item.Checked());
  action.setChecked(item.Checked());
}

}  // namespace

TQtMenuMirror::TQtMenuMirror(QMenuBar& bar) : FBar(bar) {}

TQtMenuMirror::~TQtMenuMirror() = default;

void TQtMenuMirror::Build(TMainMenu* menu) {
  // Clear runs first, so Build(nullptr) leaves the bar and both maps empty and Empty() true.
  Clear();
  FMenu = menu;
  if (menu != nullptr) AddItems(FBar, *menu->Items());
}

QAction* TQtMenuMirror::ActionOf(const TMenuItem& item) const {
  auto it = FActions.find(&item);
  return it == FActions.end() ? nullptr : it->second;
}

bool TQtMenuMirror::Update(const TMenuItem& item, TChange change) {
  QAction* action = ActionOf(item);
  if (action == nullptr) return false;
  switch (change) {
    case TChange::Caption:
      // A caption turning into "-", or away from it, changes the kind of action, which only a
      // rebuild can do.
      if (IsSeparator(item) != action->isSeparator()) return false;
      action->setText(QString::fromStdString(item.Caption()));
      return true;
    case TChange::Hint:
      action->setStatusTip(QString::fromStdString(item.Hint()));
      return true;
    case TChange::Checked:
      // Joining or leaving a radio group needs a QActionGroup made or dropped, so it also forces a
      // rebuild.
      if (item.RadioItem() != (action->actionGroup() != nullptr)) return false;
      ApplyCheck(item, *action);
      return true;
    case TChange::Parent:
    case TChange::Style:
      return false;
    default:
      // Any other change leaves the action as it is and counts as shown.
      return true;
  }
}

void TQtMenuMirror::Forget(const TComponent& component) {
  auto it = FActions.find(&component);
  if (it == FActions.end()) return;
  // Once the action is out of FItems, a later click on it finds no item in Triggered and does
  // nothing.
  FItems.erase(it->second);
  FActions.erase(it);
}

void TQtMenuMirror::Clear() {
  FBar.clear();
  // Later, not now: the user's choice of an item may be what rebuilds the bar, and its
  // action is still delivering that choice.
  for (const QPointer<QObject>& object : FOwned) {
    if (object != nullptr) object->deleteLater();
  }
  FOwned.clear();
  FActions.clear();
  FItems.clear();
}

void TQtMenuMirror::AddItems(QWidget& container, const TMenuItem& parent) {
  // The groups are per call, so items of one GroupIndex under different parents never share a
  // group.
  std::map<int, QActionGroup*> radioGroups;  // by GroupIndex
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = *parent.Items(i);
    QAction* action = CreateAction(container, item);
    container.addAction(action);
    if (item.RadioItem() && !action->isSeparator()) {
      QActionGroup*& group = radioGroups[item.GroupIndex()];
      if (group == nullptr) {
        group = new QActionGroup(&container);
        // ExclusiveOptional lets a group have no checked action, as a model group may have none
        // checked.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        if (&container == &FBar) FOwned.emplace_back(group);
      }
      group->addAction(action);
    }
    ApplyCheck(item, *action);
    action->setStatusTip(QString::fromStdString(item.Hint()));
    FActions[&item] = action;
    FItems[action] = &item;
  }
}

QAction* TQtMenuMirror::CreateAction(QWidget& container, TMenuItem& item) {
  const QString caption = QString::fromStdString(item.Caption());
  QAction* action = nullptr;
  if (IsSeparator(item)) {
    action = new QAction(&container);
    action->setSeparator(true);
  } else if (item.Count() > 0) {
    auto* menu = new QMenu(caption, &container);
    // The sub-menu is filled before its action is taken; it gets no triggered connection, and
    // FOwned holds the menu, since the menu owns its own action.
    AddItems(*menu, item);
    action = menu->menuAction();
    if (&container == &FBar) FOwned.emplace_back(menu);
    return action;
  } else {
    action = new QAction(caption, &container);
    // The action is the connection's context, so the call goes away when the action is deleted.
    QObject::connect(action, &QAction::triggered, action, [this, action] { Triggered(action); });
  }
  if (&container == &FBar) FOwned.emplace_back(action);
  return action;
}

void TQtMenuMirror::Triggered(QAction* action) {
  auto it = FItems.find(action);
  if (it == FItems.end()) return;
  TMenuItem& item = *it->second;
  // Qt has already toggled a checkable action, and in a group it may have unchecked a sibling, so
  // the whole group is reset.
  RestoreChecks(*action);
  ActAsUser([&item] { UserClick(item); });
}

void TQtMenuMirror::RestoreChecks(QAction& action) {
  QList<QAction*> actions{&action};
  if (action.actionGroup() != nullptr) actions = action.actionGroup()->actions();
  for (QAction* shown : actions) {
    auto it = FItems.find(shown);
    if (it != FItems.end()) ApplyCheck(*it->second, *shown);
  }
}

}  // namespace vessa
