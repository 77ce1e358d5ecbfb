#pragma once

// TQtListItemSizes: the item delegate of a TListBox's list, which keeps the size of every item
// text it has measured.
//
// A list lays out its items whenever their texts or its font change, and measures each item
// for it: the style shapes the item's text, the largest part of a language switch in a window
// of lists. A window switched back to a language it showed before shows the same texts in the
// same font again, and the size kept for them is the style's answer of the first time.
//
// A list box's items hold a text alone, so an item's size follows from its text, the list's
// font and the list's style; the sizes kept are let go when the style changes. An item that
// shows more (an icon, a check box, wrapped text, a size of its own) is measured each time, as
// Qt's own delegate measures it.

#include <QAbstractItemView>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>

namespace vessa {

class TQtListItemSizes : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The delegate of `list`, which owns it.
  explicit TQtListItemSizes(QAbstractItemView& list);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // How many sizes are kept now.
  qsizetype Kept() const { return FSizes.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TKey {
    QString Text;
    QFont Font;
    friend bool operator==(const TKey&, const TKey&) = default;
    friend size_t qHash(const TKey& key, size_t seed) noexcept {
      return qHashMulti(seed, key.Text, key.Font);
    }
  };

  // The sizes kept, emptied first when they outnumber what texts a list of `items` items can
  // have shown lately: its texts in a few languages.
  QHash<TKey, QSize>& SizesFor(int items) const;

  mutable QHash<TKey, QSize> FSizes;
};

}  // namespace vessa
