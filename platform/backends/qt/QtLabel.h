#pragma once

// TQtLabel: the widget of a TLabel, a QLabel that fills its background itself, in its paint
// event, unless the label is transparent.
//
// Qt takes a widget that fills its background automatically as opaque, and before it
// paints a container it unites the rectangles of all the opaque widgets inside it, which
// costs it time quadratic in their number when their heights differ, as labels beside lists
// and buttons do; it does so again whenever anything inside moved or was laid out. A label
// filling its own background paints the same picture without being counted: what lies
// under it is painted first and covered, as under any widget Qt does not take as opaque.

#include <QLabel>

namespace vessa {

class TQtLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TQtLabel(QWidget* parent);

  // Whether the label fills its rectangle with its background colour before its text.
  void SetFillsBackground(bool fills);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool FFillsBackground = false;
};

}  // namespace vessa
