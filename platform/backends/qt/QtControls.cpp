#include "platform/backends/qt/QtControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFont.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/backends/qt/QtGraphics.h"
#include "platform/backends/qt/QtLabel.h"
#include "platform/backends/qt/QtListItemSizes.h"
#include "platform/backends/qt/QtPanel.h"
#include "platform/backends/qt/QtUserAct.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"

namespace vessa {

namespace {

// Every aspect, in the order that reading a whole control needs: the kind of widget
// (Style) before its items, the items before the selection, and what sizes a label before
// its bounds.
constexpr TChange kWholeState[] = {
    TChange::Style,     TChange::Font,    TChange::Color, TChange::Caption, TChange::Items,
    TChange::ItemIndex, TChange::Picture, TChange::Hint,  TChange::Bounds,  TChange::Visible};

// The control that the backend still shows in `widget`, when it is a T.
template <class T>
T* ModelOf(const TQtBackend& backend, const QWidget* widget) {
  TControl* control = backend.ControlOf(widget);
  return control != nullptr && Is<T>(control) ? static_cast<T*>(control) : nullptr;
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

QStringList ToQStringList(const TStrings& strings) {
  QStringList list;
  list.reserve(strings.Count());
  for (int i = 0; i < strings.Count(); ++i) list << ToQString(strings.Strings(i));
  return list;
}

// A caption as a label or panel shows it: "&" before a letter marks the accelerator and is
// not shown, "&&" shows one ampersand.
QString WithoutAccelerator(const std::string& caption) {
  std::string shown;
  shown.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return ToQString(shown);
}

// Setting a palette or font costs Qt a lookup of the widget's natural one and, when it
// changes, events to the widget and all its children; a language switch sets both on every
// control, mostly to what they already are.
void SetRoles(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
              const QColor& color) {
  if (!color.isValid()) return;
  const QPalette& current = widget.palette();
  QPalette palette = current;
  for (QPalette::ColorRole role : roles) palette.setColor(role, color);
  const bool unchanged = widget.testAttribute(Qt::WA_SetPalette) && palette == current &&
                         palette.resolveMask() == current.resolveMask();
  if (!unchanged) widget.setPalette(palette);
}

// A list lays out its items again for new texts or a new font, by default later, after the
// window has painted it with the old layout, so that it paints twice. Within a run of
// changes the window lays it out once, when the run ends, with all the run's changes;
// outside a run a new font is laid out now, and new texts as Qt lays them out.
enum class TItemsLayout { Now, AsQtDoes };

void LayOutItems(QAbstractItemView& view, TItemsLayout outsideRun) {
  auto* window = qobject_cast<TQtFormWindow*>(view.window());
  if (window != nullptr && window->LayOutItemsWhenUpdateEnds(view)) return;
  if (outsideRun == TItemsLayout::Now) view.doItemsLayout();
}

void SetFont(QWidget& widget, const QFont& font) {
  const QFont& current = widget.font();
  const bool unchanged = widget.testAttribute(Qt::WA_SetFont) &&
                         font.resolveMask() == current.resolveMask() &&
                         font.resolve(current) == current;
  if (unchanged) return;
  widget.setFont(font);
  if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
    LayOutItems(*view, TItemsLayout::Now);
  }
}

void ApplyFont(const TControl& control, QWidget& widget) {
  SetFont(widget, ToQFont(*control.Font()));
  SetRoles(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
           ToQColor(control.Font()->Color()));
}

// Scroll bars show no text, yet a font set on a scroll area reaches them and their
// containers, and each re-lays itself out. Fixing every attribute of the containers' fonts
// stops a new font of the area at them.
void KeepScrollBarFonts(QAbstractScrollArea& area) {
  for (QScrollBar* bar : area.findChildren<QScrollBar*>()) {
    QWidget* holder = bar->parentWidget() != &area ? bar->parentWidget() : bar;
    QFont fixed = holder->font();
    fixed.setResolveMask(QFont::AllPropertiesResolved);
    holder->setFont(fixed);
  }
}

// Qt takes every setGeometry as a change of what the widget covers, and the window then
// works out afresh which of its widgets are opaque before it paints; a caption or font
// change leaves most controls where they are. A widget never placed is placed all the
// same: without it Qt would size the widget itself when it shows.
void SetGeometry(QWidget& widget, const QRect& geometry) {
  const bool placed = widget.testAttribute(Qt::WA_Resized) && widget.testAttribute(Qt::WA_Moved);
  if (!placed || widget.geometry() != geometry) widget.setGeometry(geometry);
}

// ---- Labels ----

void ApplyLabelGeometry(const TLabel& label, QLabel& widget) {
  if (!label.AutoSize()) {
    SetGeometry(widget, {label.Left(), label.Top(), label.Width(), label.Height()});
  } else if (label.WordWrap()) {
    const int width = std::max(label.Width(), 1);
    SetGeometry(widget, {label.Left(), label.Top(), width, widget.heightForWidth(width)});
  } else {
    SetGeometry(widget, QRect(QPoint(label.Left(), label.Top()), widget.sizeHint()));
  }
}

void ApplyLabel(const TLabel& label, TQtLabel& widget, TChange change,
                const TQtBackend& /*backend*/) {
  switch (change) {
    case TChange::Caption:
      widget.setText(WithoutAccelerator(label.Caption()));
      break;
    case TChange::Style:
      widget.setWordWrap(label.WordWrap());
      widget.SetFillsBackground(!label.Transparent());
      break;
    case TChange::Color:
      SetRoles(widget, {QPalette::Window}, ToQColor(label.Color()));
      return;
    default:
      break;
  }
  if (change == TChange::Caption || change == TChange::Style || change == TChange::Font ||
      change == TChange::Bounds) {
    ApplyLabelGeometry(label, widget);
  }
}

QWidget* CreateLabel(QWidget& parent, const TQtBackend& /*backend*/) {
  auto* widget = new TQtLabel(&parent);
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return widget;
}

// ---- Buttons ----

void ApplyButton(const TButton& button, QPushButton& widget, TChange change,
                 const TQtBackend& /*backend*/) {
  switch (change) {
    case TChange::Caption:
      widget.setText(ToQString(button.Caption()));
      break;
    case TChange::Style:
      widget.setDefault(button.Default());
      break;
    case TChange::Color:
      SetRoles(widget, {QPalette::Button}, ToQColor(button.Color()));
      break;
    default:
      break;
  }
}

QWidget* CreateButton(QWidget& parent, const TQtBackend& backend) {
  auto* widget = new QPushButton(&parent);
  // Enter presses the button that has the focus, as on the framework's desktop.
  widget->setAutoDefault(true);
  QObject::connect(widget, &QPushButton::clicked, widget, [&backend, widget] {
    if (auto* button = ModelOf<TButton>(backend, widget)) {
      ActAsUser([button] { UserClick(*button); });
    }
  });
  return widget;
}

// ---- List boxes ----

void ShowListSelection(const TListBox& listBox, QListWidget& widget) {
  const QSignalBlocker quiet(widget);
  if (listBox.ItemIndex() < 0) {
    widget.clearSelection();
    widget.setCurrentRow(-1);
  } else {
    widget.setCurrentRow(listBox.ItemIndex());
  }
}

// A list of as many items as before keeps them and takes their new texts, as a translation
// changes them: the view then lays out its items once, not for a list made afresh.
void ShowListItems(const TStrings& items, QListWidget& widget) {
  if (widget.count() != items.Count()) {
    widget.clear();
    widget.addItems(ToQStringList(items));
  } else {
    for (int i = 0; i < items.Count(); ++i) {
      const QString text = ToQString(items.Strings(i));
      QListWidgetItem& item = *widget.item(i);
      if (item.text() != text) item.setText(text);
    }
  }
  LayOutItems(widget, TItemsLayout::AsQtDoes);
}

void ApplyListBox(const TListBox& listBox, QListWidget& widget, TChange change,
                  const TQtBackend& /*backend*/) {
  switch (change) {
    case TChange::Items: {
      const QSignalBlocker quiet(widget);
      ShowListItems(*listBox.Items(), widget);
      ShowListSelection(listBox, widget);
      break;
    }
    case TChange::ItemIndex:
      ShowListSelection(listBox, widget);
      break;
    case TChange::Color:
      SetRoles(widget, {QPalette::Base}, ToQColor(listBox.Color()));
      break;
    default:
      break;
  }
}

QWidget* CreateListBox(QWidget& parent, const TQtBackend& backend) {
  auto* widget = new QListWidget(&parent);
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  widget->setItemDelegate(new TQtListItemSizes(*widget));
  KeepScrollBarFonts(*widget);
  QObject::connect(widget, &QListWidget::itemSelectionChanged, widget, [&backend, widget] {
    auto* listBox = ModelOf<TListBox>(backend, widget);
    if (listBox == nullptr) return;
    const QList<QListWidgetItem*> selected = widget->selectedItems();
    const int index = selected.isEmpty() ? -1 : widget->row(selected.first());
    ActAsUser([listBox, index] { UserSelect(*listBox, index); });
    // The list shows what the model made of it.
    if (auto* shown = ModelOf<TListBox>(backend, widget)) ShowListSelection(*shown, *widget);
  });
  return widget;
}

// ---- Combo boxes ----

void ConnectTyping(QComboBox& widget, const TQtBackend& backend) {
  QObject::connect(widget.lineEdit(), &QLineEdit::textEdited, &widget,
                   [&backend, combo = &widget](const QString& text) {
                     if (auto* comboBox = ModelOf<TComboBox>(backend, combo)) {
                       ActAsUser([comboBox, &text] { UserEdit(*comboBox, text.toStdString()); });
                     }
                   });
}

void ShowComboSelection(const TComboBox& comboBox, QComboBox& widget) {
  widget.setCurrentIndex(comboBox.ItemIndex());
  if (widget.isEditable()) widget.setEditText(ToQString(comboBox.Text()));
}

void ApplyComboBox(const TComboBox& comboBox, QComboBox& widget, TChange change,
                   const TQtBackend& backend) {
  // Only the user's signals (activated, textEdited) reach the model, and code never emits
  // them, so the model's own changes need no blocking here.
  switch (change) {
    case TChange::Style: {
      const bool editable = comboBox.Style() == TComboBoxStyle::csDropDown;
      if (editable == widget.isEditable()) break;
      widget.setEditable(editable);
      if (editable) ConnectTyping(widget, backend);
      ShowComboSelection(comboBox, widget);
      break;
    }
    case TChange::Items:
      widget.clear();
      widget.addItems(ToQStringList(*comboBox.Items()));
      ShowComboSelection(comboBox, widget);
      break;
    case TChange::ItemIndex:
    case TChange::Caption:
      ShowComboSelection(comboBox, widget);
      break;
    case TChange::Color:
      SetRoles(widget, {QPalette::Base}, ToQColor(comboBox.Color()));
      break;
    default:
      break;
  }
}

QWidget* CreateComboBox(QWidget& parent, const TQtBackend& backend) {
  auto* widget = new QComboBox(&parent);
  QObject::connect(widget, &QComboBox::activated, widget, [&backend, widget](int index) {
    auto* comboBox = ModelOf<TComboBox>(backend, widget);
    if (comboBox == nullptr) return;
    ActAsUser([comboBox, index] { UserPick(*comboBox, index); });
    // The box shows what the model made of the pick.
    if (auto* shown = ModelOf<TComboBox>(backend, widget)) ShowComboSelection(*shown, *widget);
  });
  return widget;
}

// ---- Panels, images and other controls ----

// A control shown by a plain widget fills it with its colour.
void ApplyPlain(const TControl& control, QWidget& widget, TChange change,
                const TQtBackend& /*backend*/) {
  if (change == TChange::Color) SetRoles(widget, {QPalette::Window}, ToQColor(control.Color()));
}

QWidget* CreatePlain(QWidget& parent, const TQtBackend& /*backend*/) {
  auto* widget = new QWidget(&parent);
  widget->setAutoFillBackground(true);
  return widget;
}

void ApplyPanel(const TPanel& panel, TQtPanel& widget, TChange change, const TQtBackend& backend) {
  ApplyPlain(panel, widget, change, backend);
  switch (change) {
    case TChange::Caption:
      widget.SetCaption(WithoutAccelerator(panel.Caption()));
      break;
    case TChange::Style:
      widget.SetBevels(panel.BevelOuter(), panel.BevelInner());
      break;
    default:
      break;
  }
}

void ApplyImage(const TImage& image, QLabel& widget, TChange change,
                const TQtBackend& /*backend*/) {
  if (change != TChange::Picture && !(change == TChange::Bounds && image.Stretch())) return;
  QImage picture = ToQImage(*image.Picture());
  // Stretched pixel by pixel, without smoothing, as small icons are meant to be seen.
  if (image.Stretch() && !picture.isNull() && image.Width() > 0 && image.Height() > 0) {
    picture = picture.scaled(image.Width(), image.Height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
  }
  widget.setPixmap(QPixmap::fromImage(picture));
}

QWidget* CreatePanel(QWidget& parent, const TQtBackend& /*backend*/) {
  auto* widget = new TQtPanel(&parent);
  widget->setAutoFillBackground(true);
  return widget;
}

QWidget* CreateImage(QWidget& parent, const TQtBackend& /*backend*/) {
  auto* widget = new QLabel(&parent);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return widget;
}

// ---- What every control shares ----

void ApplyCommon(const TControl& control, QWidget& widget, TChange change) {
  switch (change) {
    case TChange::Bounds:
      SetGeometry(widget, {control.Left(), control.Top(), control.Width(), control.Height()});
      break;
    case TChange::Visible:
      widget.setVisible(control.Visible());
      break;
    case TChange::Hint:
      widget.setToolTip(ToQString(control.Hint()));
      break;
    case TChange::Font:
      ApplyFont(control, widget);
      break;
    default:
      break;
  }
}

// Where a control's widget sits: where the model says, or, for a label, where its caption
// puts it.
enum class TPlacement { Bounds, Own };

// The Apply of a kind: what every control shares, then what the class TModel shows on its
// widget TView. The table below pairs each Apply with the Create that makes its TView.
template <class TModel, class TView,
          void (*ApplyOwn)(const TModel&, TView&, TChange, const TQtBackend&),
          TPlacement Placement = TPlacement::Bounds>
void ApplyAs(TControl& control, QWidget& widget, TChange change, const TQtBackend& backend) {
  if (!(Placement == TPlacement::Own && change == TChange::Bounds)) {
    ApplyCommon(control, widget, change);
  }
  ApplyOwn(static_cast<const TModel&>(control), static_cast<TView&>(widget), change, backend);
}

using TKindTable = std::unordered_map<const TClass*, TQtControlKind>;

const TKindTable& Kinds() {
  static const TKindTable kinds{
      {&TLabel::StaticClass(),
       {CreateLabel, ApplyAs<TLabel, TQtLabel, ApplyLabel, TPlacement::Own>}},
      {&TButton::StaticClass(), {CreateButton, ApplyAs<TButton, QPushButton, ApplyButton>}},
      {&TListBox::StaticClass(), {CreateListBox, ApplyAs<TListBox, QListWidget, ApplyListBox>}},
      {&TComboBox::StaticClass(), {CreateComboBox, ApplyAs<TComboBox, QComboBox, ApplyComboBox>}},
      {&TImage::StaticClass(), {CreateImage, ApplyAs<TImage, QLabel, ApplyImage>}},
      {&TPanel::StaticClass(), {CreatePanel, ApplyAs<TPanel, TQtPanel, ApplyPanel>}},
      // Every other control; it also ends the search up the class chain.
      {&TControl::StaticClass(), {CreatePlain, ApplyAs<TControl, QWidget, ApplyPlain>}},
  };
  return kinds;
}

}  // namespace

const TQtControlKind& QtControlKindOf(const TControl& control) {
  const TKindTable& kinds = Kinds();
  const TClass* cls = &control.ClassType();
  while (!kinds.contains(cls)) cls = cls->ClassParent();
  return kinds.at(cls);
}

QWidget* CreateControlWidget(const TQtControlKind& kind, TControl& control, QWidget& parent,
                             const TQtBackend& backend) {
  QWidget* widget = kind.Create(parent, backend);
  widget->setObjectName(ToQString(control.Name()));
  for (TChange change : kWholeState) kind.Apply(control, *widget, change, backend);
  return widget;
}

}  // namespace vessa
