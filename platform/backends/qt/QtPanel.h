#pragma once

// TQtPanel: the widget of a TPanel. A QFrame draws the two bevels: an outer and an inner
// edge of one pixel each, raised or lowered, as Qt's shaded frame shapes; the caption is
// centred inside them.

#include <QFrame>
#include <QString>

#include "platform/controls/ControlTypes.h"

namespace vessa {

class TQtPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TQtPanel(QWidget* parent);

  void SetBevels(TBevelCut outer, TBevelCut inner);
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString FCaption;
};

}  // namespace vessa
