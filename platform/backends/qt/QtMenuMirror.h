#pragma once

// TQtMenuMirror: a form's menu bar (TMainMenu) as the entries of a QMenuBar. An item with
// sub-items becomes a QMenu, a "-" caption a separator, any other item a QAction whose
// trigger chooses the model's item (UserClick). Radio items of one GroupIndex under one
// parent share an exclusive QActionGroup, so that their check marks show as dots. Choosing
// an item does not check it: the check marks are the model's alone, and a handler that
// checks an item shows it through the model's change.

#include <QPointer>
#include <unordered_map>
#include <vector>

#include "platform/controls/Backend.h"

class QAction;
class QMenuBar;
class QObject;
class QWidget;

namespace vessa {

class TComponent;
class TMainMenu;
class TMenuItem;

class TQtMenuMirror {
 public:
  // Fills `bar`, which outlives the mirror (both belong to the form's window).
  explicit TQtMenuMirror(QMenuBar& bar);
  ~TQtMenuMirror();
  TQtMenuMirror(const TQtMenuMirror&) = delete;
  TQtMenuMirror& operator=(const TQtMenuMirror&) = delete;

  // The menu shown, or null.
  TMainMenu* Menu() const { return FMenu; }
  // Builds the bar afresh from `menu`, reading every item; null empties it.
  void Build(TMainMenu* menu);
  // Whether the bar shows no entry.
  bool Empty() const { return FActions.empty(); }

  // The action of an item on the bar (a sub-menu's own action for an item with sub-items),
  // or null.
  QAction* ActionOf(const TMenuItem& item) const;
  bool Holds(const TMenuItem& item) const { return ActionOf(item) != nullptr; }
  // Shows `change` of an item in place; false when the bar must be built afresh (the item
  // is new, moved, changed its kind or its radio group).
  bool Update(const TMenuItem& item, TChange change);
  // Forgets `component` when it is an item on the bar, as it is being destroyed; its
  // action stays until the next build.
  void Forget(const TComponent& component);

 private:
  void Clear();
  void AddItems(QWidget& container, const TMenuItem& parent);
  QAction* CreateAction(QWidget& container, TMenuItem& item);
  // The user chose the item of `action`: the check marks go back to the model's before the
  // model hears of it.
  void Triggered(QAction* action);
  void RestoreChecks(QAction& action);

  QMenuBar& FBar;
  TMainMenu* FMenu = nullptr;
  std::unordered_map<const TComponent*, QAction*> FActions;
  std::unordered_map<const QAction*, TMenuItem*> FItems;
  // What the bar itself parents (its sub-menus, actions and groups); everything else
  // belongs to those sub-menus.
  std::vector<QPointer<QObject>> FOwned;
};

}  // namespace vessa
