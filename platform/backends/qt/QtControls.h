#pragma once

// The widgets of the model's controls, one Qt widget per control:
//
//   TLabel     TQtLabel, a QLabel of plain text; "&" marks an accelerator and "&&" shows one
//              ampersand; AutoSize sizes it to its caption (to its width's lines under
//              WordWrap)
//   TButton    QPushButton; Default makes it the default button; a click is UserClick
//   TListBox   QListWidget, one selection; the user's selection is UserSelect
//   TComboBox  QComboBox, editable only for csDropDown; the user's pick (the `activated`
//              signal) is UserPick, typing is UserEdit
//   TPanel     TQtPanel, its bevels and centred caption
//   TImage     QLabel with the picture; Stretch scales it to the bounds pixel by pixel
//   others     a plain QWidget, so that the controls inside still show
//
// Every widget sits at the control's Left, Top, Width and Height inside its parent's widget
// and shows the control's font (face, size, style, and the colour in its palette), colour,
// hint and visibility. A change that the model makes shows without being reported back as
// the user's.

#include <QWidget>

#include "platform/controls/Control.h"

namespace vessa {

class TQtBackend;

// How the backend shows one class of controls. Create makes the widget inside `parent`;
// Apply shows one change of the model on it. Apply is only ever given a control of the
// kind's class together with the widget that the same kind's Create made, so each kind
// works on both as their own types. The user's acts on a widget reach the control found by
// `backend.ControlOf(widget)`, so they stop as soon as the backend forgets the widget.
// Parent changes are the backend's: it makes the widget afresh.
struct TQtControlKind {
  QWidget* (*Create)(QWidget& parent, const TQtBackend& backend);
  void (*Apply)(TControl& control, QWidget& widget, TChange change, const TQtBackend& backend);
};

// The kind of `control`: that of its class, else of its nearest ancestor class that has one
// (a plain widget for controls no class above TControl describes).
const TQtControlKind& QtControlKindOf(const TControl& control);

// Creates the widget of `control`, of `kind`, inside `parent` and reads the control's whole
// state into it.
QWidget* CreateControlWidget(const TQtControlKind& kind, TControl& control, QWidget& parent,
                             const TQtBackend& backend);

}  // namespace vessa
