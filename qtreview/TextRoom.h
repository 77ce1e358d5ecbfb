#pragma once

// The room a widget gives each text it shows, against the room the text needs in the
// widget's own font (QFontMetrics): a label's text within its width (and, under word wrap,
// its height), a button's text on its face, each item of a combo box within its edit field,
// each item of a list within its viewport, each tab of a tab bar, each section of a
// horizontal header, each action of a menu bar or menu. Texts are measured as they are
// drawn: an accelerator's "&" takes no room, "&&" shows one ampersand.

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace vessa {

struct TTextRoom {
  // The widget or action whose text this is: a menu's action, else the widget.
  const QObject* Holder = nullptr;
  // The text as the holder holds it (with its accelerator marks).
  QString Text;
  // Where the text is drawn, in the coordinates of the widget that shows it.
  QRect Rect;
  // The size the text needs and the size it has, in pixels.
  QSize Needed;
  QSize Available;

  // Whether the text is drawn whole: it needs no more than it has, in either direction.
  bool Fits() const {
    return Needed.width() <= Available.width() && Needed.height() <= Available.height();
  }
};

// The texts `widget` itself shows, each with its room; none for a kind of widget that shows
// no text of its own, or for an empty text.
std::vector<TTextRoom> TextRooms(const QWidget& widget);

// The text as it is drawn: accelerator marks taken out.
QString ShownText(const QString& text);

}  // namespace vessa
