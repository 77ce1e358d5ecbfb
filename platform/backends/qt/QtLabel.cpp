#include "platform/backends/qt/QtLabel.h"

#include <QPainter>

namespace vessa {

TQtLabel::TQtLabel(QWidget* parent) : QLabel(parent) {}

void TQtLabel::SetFillsBackground(bool fills) {
  if (fills == FFillsBackground) return;
  FFillsBackground = fills;
  update();
}

void TQtLabel::paintEvent(QPaintEvent* event) {
  if (FFillsBackground) {
    // The brush that Qt's automatic fill would take.
    QPainter(this).fillRect(rect(), palette().brush(backgroundRole()));
  }
  QLabel::paintEvent(event);
}

}  // namespace vessa
