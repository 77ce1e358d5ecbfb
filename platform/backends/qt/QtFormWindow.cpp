#include "platform/backends/qt/QtFormWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/backends/qt/QtFont.h"
#include "platform/backends/qt/QtGraphics.h"
#include "platform/backends/qt/QtUserAct.h"
#include "platform/controls/Form.h"

namespace vessa {

namespace {

Qt::WindowFlags FlagsFor(TFormBorderStyle style, TBorderIcons icons) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  const bool systemMenu = icons.Contains(TBorderIcon::biSystemMenu);
  if (systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  switch (style) {
    case TFormBorderStyle::bsNone:
      return Qt::Window | Qt::FramelessWindowHint;
    case TFormBorderStyle::bsDialog:
      // A dialog frame has no minimise and maximise boxes, whatever BorderIcons say.
      return Qt::Dialog | flags;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
      return Qt::Tool | flags;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsSizeable:
      break;
  }
  if (systemMenu && icons.Contains(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
  if (systemMenu && icons.Contains(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  return Qt::Window | flags;
}

// Where a window of `size` sits centred on `area`.
QPoint CentredIn(const QRect& area, const QSize& size) {
  return {area.x() + (area.width() - size.width()) / 2,
          area.y() + (area.height() - size.height()) / 2};
}

// Lays out the items of `view` and its scroll bars once. A list view lays out its scroll
// bars itself right after it has set their ranges; yet every range that changes also queues
// a layout of its own, and a bar shown or hidden, or a viewport given a new font, posts one
// more, each of which changes geometry after the window has painted, so that it paints
// again. While both bars are at the start of their ranges, which a list's ranges always
// include, no new range can move them: their signals are then held back, and the layouts
// posted so far are dropped, since the list has just done what they ask for.
void LayOutItemsAndBars(QAbstractItemView& view) {
  QScrollBar& across = *view.horizontalScrollBar();
  QScrollBar& down = *view.verticalScrollBar();
  const auto* list = qobject_cast<QListView*>(&view);
  const bool laysOutBars = list != nullptr && list->movement() == QListView::Static &&
                           !list->isWrapping() && across.value() == across.minimum() &&
                           down.value() == down.minimum() && across.minimum() == 0 &&
                           down.minimum() == 0;
  if (!laysOutBars) {
    view.doItemsLayout();
    return;
  }
  {
    const QSignalBlocker quietAcross(across);
    const QSignalBlocker quietDown(down);
    view.doItemsLayout();
  }
  QCoreApplication::removePostedEvents(&view, QEvent::LayoutRequest);
}

// A scroll bar that a layout showed while the window painted nothing has posted itself and
// its holder a repaint for when the window paints again; the window repaints whole at the
// end of the run, so those would only paint the bars a second time.
void DropBarRepaints(const QAbstractItemView& view) {
  for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()}) {
    QCoreApplication::removePostedEvents(bar, QEvent::UpdateLater);
    if (QWidget* holder = bar->parentWidget(); holder != &view) {
      QCoreApplication::removePostedEvents(holder, QEvent::UpdateLater);
    }
  }
}

// The widget stacked right above `widget` among its siblings, or null.
QWidget* WidgetAbove(const QWidget& widget) {
  const QObjectList& siblings = widget.parentWidget()->children();
  for (qsizetype i = siblings.indexOf(&widget) + 1; i < siblings.size(); ++i) {
    if (auto* sibling = qobject_cast<QWidget*>(siblings[i])) return sibling;
  }
  return nullptr;
}

// Each layout of a view's scroll bars raises them, and Qt's raise walks every widget stacked
// above the view in its parent, thousands on a large form. Lifted to the top of the stack
// for the layout (a lift that walks nothing, since Qt moves the widget before it looks)
// and put back under the same sibling afterwards, the view has none above it meanwhile.
// The window paints nothing in between.
void LayOutItems(QAbstractItemView& view) {
  QWidget* above = view.isWindow() ? nullptr : WidgetAbove(view);
  if (above != nullptr) view.raise();
  LayOutItemsAndBars(view);
  if (above != nullptr) view.stackUnder(above);
}

}  // namespace

TQtFormWindow::TQtFormWindow(TForm& form)
    : QWidget(nullptr),
      FForm(&form),
      FMenuBar(new QMenuBar(this)),
      FClient(new QWidget(this)),
      FMenuMirror(*FMenuBar) {
  setObjectName(QString::fromStdString(form.Name()));
  FClient->setObjectName("client");
  FClient->setAutoFillBackground(true);
  ApplyFrame();
  ApplyCaption();
  ApplyColor();
  ApplyFont();
  ApplyMenu();
}

TQtFormWindow::~TQtFormWindow() = default;

void TQtFormWindow::ApplyCaption() {
  if (FForm != nullptr) setWindowTitle(QString::fromStdString(FForm->Caption()));
}

void TQtFormWindow::ApplyFrame() {
  if (FForm == nullptr) return;
  const bool shown = isVisible();
  setWindowFlags(FlagsFor(FForm->BorderStyle(), FForm->BorderIcons()));
  ApplyBounds();
  // Qt hides a window whose flags change.
  if (shown) show();
}

void TQtFormWindow::ApplyBounds() {
  if (FForm == nullptr) return;
  const QSize size(std::max(FForm->ClientWidth(), 1),
                   std::max(FForm->ClientHeight(), 1) + MenuBarHeight());
  if (HasFixedSize()) {
    setFixedSize(size);
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
  }
  if (FForm->Position() == TPosition::poDesigned) move(FForm->Left(), FForm->Top());
  LayOut();
}

void TQtFormWindow::ApplyColor() {
  if (FForm == nullptr) return;
  const QColor color = ToQColor(FForm->Color());
  QPalette palette = FClient->palette();
  palette.setColor(QPalette::Window, color.isValid() ? color : QPalette().color(QPalette::Window));
  FClient->setPalette(palette);
}

void TQtFormWindow::ApplyFont() {
  if (FForm == nullptr) return;
  // The menu bar keeps the desktop's menu font, as menus do; the form's font is its
  // controls'.
  FClient->setFont(ToQFont(*FForm->Font()));
}

void TQtFormWindow::ApplyMenu() {
  if (FForm == nullptr) return;
  FMenuMirror.Build(FForm->Menu());
  ApplyBounds();
}

void TQtFormWindow::BeginUpdate() {
  // Without this, every changed widget marks its own region dirty, and a window of
  // thousands of widgets spends its time merging those regions.
  if (FUpdateDepth++ == 0) setUpdatesEnabled(false);
}

void TQtFormWindow::EndUpdate() {
  if (FUpdateDepth == 0) return;
  if (--FUpdateDepth > 0) return;
  // Laid out while the window still paints nothing, so that it paints once, with the
  // lists' final layout.
  std::vector<QPointer<QAbstractItemView>> views;
  views.swap(FItemLayouts);
  FItemLayoutAt.clear();
  for (const QPointer<QAbstractItemView>& view : views) {
    if (view == nullptr) continue;
    LayOutItems(*view);
    DropBarRepaints(*view);
  }
  // setUpdatesEnabled(true) would mark every widget of the window stale on its own, and the
  // window would merge thousands of regions before it paints. The block is lifted widget by
  // widget as Qt lifts it, without those marks, and the whole picture is marked stale at
  // once instead. Qt has no call for that: update() leaves what lies under opaque children
  // to their own marks. Taking the client to the bottom of the window's stack and back,
  // which changes nothing on the screen, has Qt take everything the client covers as stale.
  setAttribute(Qt::WA_ForceUpdatesDisabled, false);
  EnableUpdates(*this);
  FClient->lower();
  FClient->raise();
  update();
}

bool TQtFormWindow::LayOutItemsWhenUpdateEnds(QAbstractItemView& view) {
  if (FUpdateDepth == 0) return false;
  // A list is asked for again and again in one run: its items and its font change one after
  // the other, and a container's new font reaches it before its own. It is laid out once.
  // A view freed in the run leaves a null pointer behind, so one made later at its address is
  // entered anew.
  const auto [at, added] = FItemLayoutAt.try_emplace(&view, FItemLayouts.size());
  if (added || FItemLayouts[at->second] == nullptr) {
    at->second = FItemLayouts.size();
    FItemLayouts.emplace_back(&view);
  }
  return true;
}

void TQtFormWindow::EnableUpdates(QWidget& widget) {
  widget.setAttribute(Qt::WA_UpdatesDisabled, false);
  for (QObject* object : widget.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // A widget whose updates were disabled on their own keeps them so, with what it holds.
    if (child != nullptr && !child->isWindow() &&
        !child->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
      EnableUpdates(*child);
    }
  }
}

void TQtFormWindow::ShowForm(const QWidget* mainWindow) {
  if (FForm == nullptr) return;
  setWindowModality(FForm->IsModal() ? Qt::ApplicationModal : Qt::NonModal);
  Place(mainWindow);
  show();
  // Centring needs the frame's size, which the window system tells once the window shows.
  Place(mainWindow);
  activateWindow();
}

void TQtFormWindow::closeEvent(QCloseEvent* event) {
  // The model decides: it hides the form when it may close, and the window follows.
  event->ignore();
  if (TForm* form = FForm) ActAsUser([form] { UserClose(*form); });
}

void TQtFormWindow::keyPressEvent(QKeyEvent* event) {
  if (FForm != nullptr && event->modifiers() == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        ActAsUser([form = FForm] { UserPressEnter(*form); });
        return;
      case Qt::Key_Escape:
        ActAsUser([form = FForm] { UserPressEscape(*form); });
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

void TQtFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

bool TQtFormWindow::HasFixedSize() const {
  const TFormBorderStyle style = FForm->BorderStyle();
  return style != TFormBorderStyle::bsSizeable && style != TFormBorderStyle::bsSizeToolWin;
}

int TQtFormWindow::MenuBarHeight() const {
  return FMenuMirror.Empty() ? 0 : FMenuBar->sizeHint().height();
}

void TQtFormWindow::LayOut() {
  const int bar = MenuBarHeight();
  FMenuBar->setVisible(bar > 0);
  FMenuBar->setGeometry(0, 0, width(), bar);
  FClient->setGeometry(0, bar, width(), height() - bar);
}

void TQtFormWindow::Place(const QWidget* mainWindow) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  switch (FForm->Position()) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      if (screen != nullptr) move(CentredIn(screen->availableGeometry(), frameGeometry().size()));
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter:
      if (mainWindow != nullptr && mainWindow != this && mainWindow->isVisible()) {
        move(CentredIn(mainWindow->frameGeometry(), frameGeometry().size()));
      } else if (screen != nullptr) {
        move(CentredIn(screen->availableGeometry(), frameGeometry().size()));
      }
      break;
    case TPosition::poDesigned:
      move(FForm->Left(), FForm->Top());
      break;
    case TPosition::poDefault:
    case TPosition::poDefaultPosOnly:
    case TPosition::poDefaultSizeOnly:
      break;  // the window system places it
  }
}

}  // namespace vessa
