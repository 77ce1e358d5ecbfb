#include "platform/backends/qt/QtPanel.h"

#include <QPainter>

namespace vessa {

TQtPanel::TQtPanel(QWidget* parent) : QFrame(parent) {}

void TQtPanel::SetBevels(TBevelCut outer, TBevelCut inner) {
  // A shaded box is two edges of opposite cut: sunken is a groove (outer lowered, inner
  // raised), raised a ridge. A panel of two edges of the same cut is a panel shape two
  // lines wide; a single edge is a panel shape one line wide.
  const int edges = (outer != TBevelCut::bvNone ? 1 : 0) + (inner != TBevelCut::bvNone ? 1 : 0);
  if (edges == 0) {
    setFrameStyle(QFrame::NoFrame);
  } else if (edges == 2 && outer != inner) {
    setFrameStyle(QFrame::Box | (outer == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised));
    setLineWidth(1);
    setMidLineWidth(0);
  } else {
    const TBevelCut cut = outer != TBevelCut::bvNone ? outer : inner;
    setFrameStyle(QFrame::Panel | (cut == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised));
    setLineWidth(edges);
  }
  update();
}

void TQtPanel::SetCaption(const QString& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  update();
}

void TQtPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (FCaption.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, FCaption);
}

}  // namespace vessa
