/*
 * Measures each text a widget draws against the room its geometry leaves for that text. TextRooms
 * picks one helper by the widget's kind, trying the casts in order, so a QCheckBox goes to
 * AddButton and a TQtPanel is tried only last. Each helper skips empty texts and appends TTextRoom
 * records: the needed size comes from the widget's own font, and the available size from the
 * style's sub-element rects or the widget's geometry. Nothing is kept between calls.
 */
#include "qtreview/TextRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/backends/qt/QtPanel.h"

namespace vessa {

namespace {

// Measures as drawn: with TextShowMnemonic, "&File" takes the room of "File" and "&&" of one
// ampersand, and tabs are expanded.
constexpr int kShowMnemonic = Qt::TextShowMnemonic | Qt::TextExpandTabs;

TTextRoom Room(const QObject* holder, const QString& text, const QRect& rect, QSize needed,
               QSize available) {
  return TTextRoom{holder, text, rect, needed, available};
}

// A text of one line whose width alone counts: its height is the widget's business.
TTextRoom LineRoom(const QObject* holder, const QString& text, const QRect& rect, int needed,
                   int available) {
  // Needed and available heights both equal the rect's height, so Fits compares widths alone:
  // needed 120 against available 100 fails whatever the height.
  return Room(holder, text, rect, QSize(needed, rect.height()), QSize(available, rect.height()));
}

// A plain label: its lines within its contents, wrapped at its width under word wrap. Without
// a buddy, QLabel draws "&" as it stands.
QSize PlainLabelNeed(const QLabel& label, const QString& text, const QSize& room) {
  const QFontMetrics metrics(label.font());
  // Only a label with a buddy treats "&" as an accelerator mark; without one, "&Name" is measured
  // with its ampersand.
  const int flags = label.buddy() != nullptr ? kShowMnemonic : Qt::TextExpandTabs;
  if (!label.wordWrap()) return metrics.size(flags, text);
  // The bounding box is given an effectively unbounded height, so only the width wraps the text
  // and the result's height is that of every wrapped line.
  const QRect bounds(0, 0, room.width(), std::numeric_limits<int>::max() / 2);
  return metrics.boundingRect(bounds, flags | Qt::TextWordWrap, text).size();
}

QSize RichLabelNeed(const QLabel& label, const QString& text, const QSize& room) {
  // Rich text is laid out in a QTextDocument with the label's font and no document margin, because
  // AddLabel has already taken the label's own margin off the room.
  QTextDocument document;
  document.setDefaultFont(label.font());
  document.setDocumentMargin(0);
  document.setHtml(text);
  if (label.wordWrap()) {
    // Wrapped at the room's width, idealWidth is the widest laid-out line. A word longer than the
    // room makes it exceed the room's width, so that overflow shows up as a misfit.
    document.setTextWidth(room.width());
    const int widest = static_cast<int>(std::ceil(document.idealWidth()));
    return QSize(widest, static_cast<int>(std::ceil(document.size().height())));
  }
  // Unwrapped, the document's natural size is taken, converted to whole pixels.
  return document.size().toSize();
}

void AddLabel(const QLabel& label, std::vector<TTextRoom>& rooms) {
  const QString text = label.text();
  if (text.isEmpty()) return;
  // A negative indent is clamped to 0. With margin 2 and indent 5, the inset is 7 at each side and
  // 2 at top and bottom, so a 100x20 contents rect becomes 86x16.
  const int inset = label.margin() + std::max(0, label.indent());
  const QRect contents =
      label.contentsRect().adjusted(inset, label.margin(), -inset, -label.margin());
  // AutoText counts as rich only when Qt::mightBeRichText guesses so, the same test QLabel makes.
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  const QSize needed = rich ? RichLabelNeed(label, text, contents.size())
                            : PlainLabelNeed(label, text, contents.size());
  rooms.push_back(Room(&label, text, contents, needed, contents.size()));
}

// The part of a button's face that its text may take: the contents the style leaves beside
// the frame, the check box's or radio button's indicator, and the icon.
QRect ButtonTextRect(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  // The option carries the text and icon so that the style computes the contents rect as it would
  // for painting.
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  // Check boxes and radio buttons use their own contents elements, which leave out the indicator;
  // every other button is measured as a push button.
  if (qobject_cast<const QCheckBox*>(&button)) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) element = QStyle::SE_RadioButtonContents;
  // Tool buttons get a fixed 3-pixel inset on each side instead of a style rect.
  QRect rect = qobject_cast<const QToolButton*>(&button)
                   ? button.rect().adjusted(3, 3, -3, -3)
                   : button.style()->subElementRect(element, &option, &button);
  // With an icon, the text starts after the icon's width plus 4 pixels: left 10 and a 16-pixel
  // icon give a text rect starting at 30.
  if (!button.icon().isNull()) rect.setLeft(rect.left() + button.iconSize().width() + 4);
  return rect;
}

void AddButton(const QAbstractButton& button, std::vector<TTextRoom>& rooms) {
  const QString text = button.text();
  if (text.isEmpty()) return;
  // Only an icon-only tool button that has an icon is skipped; one without an icon is still
  // checked.
  if (const auto* tool = qobject_cast<const QToolButton*>(&button);
      tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly &&
      !tool->icon().isNull()) {
    return;
  }
  const QRect rect = ButtonTextRect(button);
  const QSize needed = QFontMetrics(button.font()).size(kShowMnemonic, text);
  rooms.push_back(Room(&button, text, rect, needed, rect.size()));
}

// Every item of a combo box may become the current one, which the edit field shows.
void AddComboItems(const QComboBox& combo, std::vector<TTextRoom>& rooms) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  // The edit field's rect depends on whether the combo is editable and framed, so both are set
  // before asking the style.
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &combo);
  const QFontMetrics metrics(combo.font());
  for (int i = 0; i < combo.count(); ++i) {
    const QString text = combo.itemText(i);
    if (text.isEmpty()) continue;
    int room = field.width();
    // An item's icon takes its width plus 4 pixels: a 120-pixel field and a 16-pixel icon leave
    // 100.
    if (!combo.itemIcon(i).isNull()) room -= combo.iconSize().width() + 4;
    rooms.push_back(LineRoom(&combo, text, field, metrics.horizontalAdvance(text), room));
  }
}

// The items of a list in list mode, each against the viewport's width from where it starts.
void AddListItems(const QListView& list, std::vector<TTextRoom>& rooms) {
  const QAbstractItemModel* model = list.model();
  // Only list mode is checked; icon mode is skipped.
  if (model == nullptr || list.viewMode() != QListView::ListMode) return;
  const QWidget& viewport = *list.viewport();
  for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
    if (list.isRowHidden(row)) continue;
    const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const QRect item = list.visualRect(index);
    // visualRect is in viewport coordinates; it is mapped into the list's coordinates as
    // TTextRoom's Rect requires.
    const QRect rect(viewport.mapTo(&list, item.topLeft()), item.size());
    // The delegate's size hint is the need. The room runs from the item's left edge to the
    // viewport's right edge: viewport 200 and item left 20 give 180.
    const int needed = list.sizeHintForIndex(index).width();
    rooms.push_back(LineRoom(&list, text, rect, needed, viewport.width() - item.left()));
  }
}

void AddHeaderSections(const QHeaderView& header, std::vector<TTextRoom>& rooms) {
  const QAbstractItemModel* model = header.model();
  // Vertical headers are skipped.
  if (model == nullptr || header.orientation() != Qt::Horizontal) return;
  const QFontMetrics metrics(header.font());
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section)) continue;
    const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const QRect rect(header.sectionViewportPosition(section), 0, header.sectionSize(section),
                     header.height());
    rooms.push_back(
        LineRoom(&header, text, rect, metrics.horizontalAdvance(text) + 2 * margin, rect.width()));
  }
}

// A tab that the bar cannot show whole is elided, or lies past the bar's end.
void AddTabs(const QTabBar& bar, std::vector<TTextRoom>& rooms) {
  const QFontMetrics metrics(bar.font());
  const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
  for (int i = 0; i < bar.count(); ++i) {
    const QString text = bar.tabText(i);
    if (text.isEmpty() || !bar.isTabVisible(i)) continue;
    const QRect tab = bar.tabRect(i);
    // The room is the tab's width capped by what is left of the bar from its left edge: bar 300,
    // tab left 250, width 100 give 50. A tab past the end goes negative, clamped to 0 below.
    int room = std::min(tab.width(), bar.width() - tab.left());
    if (!bar.tabIcon(i).isNull()) room -= bar.iconSize().width() + 4;
    // PM_TabBarTabHSpace is added as the tab's horizontal padding.
    const int needed = metrics.size(kShowMnemonic, text).width() + space;
    rooms.push_back(LineRoom(&bar, text, tab, needed, std::max(0, room)));
  }
}

// A menu bar's items beyond its width go into its extension menu, out of sight. (A drop-down
// menu is as wide as its widest item, so its items always fit.)
void AddMenuBarItems(const QMenuBar& bar, std::vector<TTextRoom>& rooms) {
  for (QAction* action : bar.actions()) {
    if (!action->isVisible() || action->isSeparator() || action->text().isEmpty()) continue;
    const QRect item = bar.actionGeometry(action);
    // The need is the item's full width, and the room is clamped to 0..width: an item at 380, 60
    // wide, in a 400-pixel bar gets 20, and one past the bar gets 0.
    const int room = std::clamp(bar.width() - item.left(), 0, item.width());
    // The holder is the action itself, not the bar.
    rooms.push_back(LineRoom(action, action->text(), item, item.width(), room));
  }
}

void AddGroupTitle(const QGroupBox& box, std::vector<TTextRoom>& rooms) {
  if (box.title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  // The checkbox subcontrol is included when the box is checkable, so the label's rect is placed
  // after the indicator.
  if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  const int needed = QFontMetrics(box.font()).size(kShowMnemonic, box.title()).width();
  // The room runs from the label's left edge to the box's right edge.
  rooms.push_back(LineRoom(&box, box.title(), label, needed, box.width() - label.left()));
}

void AddPanelCaption(const TQtPanel& panel, std::vector<TTextRoom>& rooms) {
  if (panel.Caption().isEmpty()) return;
  const QRect contents = panel.contentsRect();
  // A caption is measured as a single line, against the whole contents rect in both width and
  // height.
  const QSize needed = QFontMetrics(panel.font()).size(Qt::TextSingleLine, panel.Caption());
  rooms.push_back(Room(&panel, panel.Caption(), contents, needed, contents.size()));
}

}  // namespace

// Each "&" with a character after it is dropped and that character kept: "&&" gives "&", "&File"
// gives "File", and a trailing "&" stays.
QString ShownText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

std::vector<TTextRoom> TextRooms(const QWidget& widget) {
  std::vector<TTextRoom> rooms;
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    AddLabel(*label, rooms);
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    AddButton(*button, rooms);
  } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    AddComboItems(*combo, rooms);
  } else if (const auto* list = qobject_cast<const QListView*>(&widget)) {
    AddListItems(*list, rooms);
  } else if (const auto* header = qobject_cast<const QHeaderView*>(&widget)) {
    AddHeaderSections(*header, rooms);
  } else if (const auto* bar = qobject_cast<const QTabBar*>(&widget)) {
    AddTabs(*bar, rooms);
  } else if (const auto* menuBar = qobject_cast<const QMenuBar*>(&widget)) {
    AddMenuBarItems(*menuBar, rooms);
  } else if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
    AddGroupTitle(*box, rooms);
  } else if (const auto* panel = qobject_cast<const TQtPanel*>(&widget)) {
    AddPanelCaption(*panel, rooms);
  }
  return rooms;
}

}  // namespace vessa
