#pragma once

// The widgets of the model's controls, one Qt widget per control:
//
//   TLabel     QLabel, plain text; "&" marks an accelerator and "&&" shows one ampersand;
//              AutoSize sizes it to its caption (to its width's lines under WordWrap)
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

// Creates the widget of `control` inside `parent` and reads the control's whole state.
// The user's acts on the widget reach the control found by `backend.ControlOf(widget)`, so
// they stop as soon as the backend forgets the widget.
QWidget* CreateControlWidget(TControl& control, QWidget& parent, const TQtBackend& backend);

// Shows `change` of `control` on `widget`, the widget made for it by CreateControlWidget.
// Parent changes are the backend's: it makes the widget afresh.
void ApplyControlChange(TControl& control, QWidget& widget, TChange change,
                        const TQtBackend& backend);

}  // namespace vessa
