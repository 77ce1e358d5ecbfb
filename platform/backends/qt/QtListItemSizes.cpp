#include "platform/backends/qt/QtListItemSizes.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace vessa {

namespace {

// What an item shows beyond its text, which the style measures too.
constexpr QStyleOptionViewItem::ViewItemFeatures kMoreThanText =
    QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
    QStyleOptionViewItem::HasDecoration;

// How many sizes a list keeps for each of its items: its texts in a few languages.
constexpr qsizetype kSizesPerItem = 4;
constexpr qsizetype kFewestKept = 64;

}  // namespace

TQtListItemSizes::TQtListItemSizes(QAbstractItemView& list) : QStyledItemDelegate(&list) {
  list.installEventFilter(this);
}

QSize TQtListItemSizes::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  if (index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  if ((item.features & kMoreThanText) != 0 || !item.icon.isNull()) {
    return QStyledItemDelegate::sizeHint(option, index);
  }
  const QWidget* widget = option.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  QHash<TKey, QSize>& sizes = SizesFor(index.model()->rowCount(index.parent()));
  TKey key{item.text, item.font};
  if (const auto kept = sizes.constFind(key); kept != sizes.cend()) return *kept;
  const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
  sizes.insert(std::move(key), size);
  return size;
}

QHash<TQtListItemSizes::TKey, QSize>& TQtListItemSizes::SizesFor(int items) const {
  if (FSizes.size() >= std::max(kFewestKept, kSizesPerItem * items)) FSizes.clear();
  return FSizes;
}

bool TQtListItemSizes::eventFilter(QObject* watched, QEvent* event) {
  // Qt's delegate filters the events of its editors; the list's own go by untouched.
  if (watched != parent()) return QStyledItemDelegate::eventFilter(watched, event);
  if (event->type() == QEvent::StyleChange) FSizes.clear();
  return false;
}

}  // namespace vessa
