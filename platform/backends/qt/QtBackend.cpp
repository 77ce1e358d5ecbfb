/*
 * Mirrors the model's forms as Qt windows, building a window and its widgets only when a form is
 * first shown or rendered. Register and Drop keep two maps in step: control to widget plus its
 * kind, and widget back to control. Changed routes each report to the form window, the menu
 * mirrors, a widget rebuild or the kind's Apply. The message loop and each modal loop are nested
 * QEventLoops, remembered so they can be quit from outside.
 */
#include "platform/backends/qt/QtBackend.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <climits>

#include "platform/backends/qt/QtControls.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/backends/qt/QtHandleLoop.h"
#include "platform/backends/qt/QtMessageBox.h"
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/runtime/Exceptions.h"

namespace vessa {

namespace {

// Offscreen gives {"vessa", "-platform", "offscreen"}; System gives the program name alone.
std::vector<std::string> ArgumentsFor(TQtDisplay display) {
  std::vector<std::string> arguments{"vessa"};
  if (display == TQtDisplay::Offscreen) {
    arguments.emplace_back("-platform");
    arguments.emplace_back("offscreen");
  }
  return arguments;
}

// The window's picture under a caption bar drawn by the style, inside a one-pixel frame.
QImage WithCaptionBar(const QWidget& window, const QImage& content) {
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  option.text = window.windowTitle();
  option.titleBarFlags = window.windowFlags();
  option.titleBarState = Qt::WindowActive;
  option.state |= QStyle::State_Active;
  // No window icon: the program has none of its own, and the toolkit's would stand in.
  option.subControls = QStyle::SubControls(QStyle::SC_All) & ~QStyle::SC_TitleBarSysMenu;
  option.activeSubControls = QStyle::SC_None;
  QStyle* style = window.style();
  const int barHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
  constexpr int kFrame = 1;
  // The content is widened by the frame on both sides and heightened by the bar and two frame
  // rows: a 200 by 100 content under a 20-pixel bar gives 202 by 122.
  QImage image(content.width() + 2 * kFrame, content.height() + barHeight + 2 * kFrame,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(window.palette().color(QPalette::Dark));
  QPainter painter(&image);
  option.rect = QRect(kFrame, kFrame, content.width(), barHeight);
  style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, &window);
  painter.drawImage(kFrame, kFrame + barHeight, content);
  painter.end();
  return image;
}

}  // namespace

TQtBackend::TQtBackend(TQtDisplay display) : TQtBackend(ArgumentsFor(display), nullptr, nullptr) {}

TQtBackend::TQtBackend(int& argc, char** argv) : TQtBackend({}, &argc, argv) {}

TQtBackend::TQtBackend(std::vector<std::string> arguments, int* argc, char** argv)
    : FArguments(std::move(arguments)) {
  // A QApplication is created only when none exists; otherwise FApplication stays null and the
  // existing instance is used.
  if (QApplication::instance() == nullptr) {
    if (argc == nullptr) {
      // Without a caller's command line, argv points into FArguments' buffers and ends with a null
      // after FArgc entries; FArgc is a member because QApplication keeps a reference to it.
      for (std::string& argument : FArguments) FArgv.push_back(argument.data());
      FArgc = static_cast<int>(FArgv.size());
      FArgv.push_back(nullptr);
      argc = &FArgc;
      argv = FArgv.data();
    }
    FApplication = std::make_unique<QApplication>(*argc, argv);
    // The model decides when the program ends: hiding the last window ends no loop.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  ServeWatchedHandlesInQt();
}

// Detaching first stops the model reporting here; windows Qt has already deleted read as null and
// are skipped.
TQtBackend::~TQtBackend() {
  if (CurrentBackend() == this) AttachBackend(nullptr);
  for (const QPointer<TQtFormWindow>& window : FWindows) {
    if (window == nullptr) continue;
    window->Detach();
    delete window.data();
  }
  // What was dropped while no loop ran is still waiting to be deleted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FApplication.reset();
}

// ---- Pictures ----

QImage TQtBackend::Render(TForm& form) {
  TQtFormWindow& window = WindowFor(form);
  // WA_DontShowOnScreen lets a hidden window be laid out and grabbed without appearing; afterwards
  // it is hidden again and the attribute cleared.
  const bool hidden = window.isHidden();
  if (hidden) {
    window.setAttribute(Qt::WA_DontShowOnScreen, true);
    window.show();
  }
  const QImage content = window.grab().toImage();
  if (hidden) {
    window.hide();
    window.setAttribute(Qt::WA_DontShowOnScreen, false);
  }
  return WithCaptionBar(window, content);
}

void TQtBackend::SaveScreenshot(TForm& form, const std::string& path) {
  if (!Render(form).save(QString::fromStdString(path), "PNG")) throw EFCreateError(path);
}

// ---- Native objects ----

TQtFormWindow& TQtBackend::WindowFor(TForm& form) {
  if (TQtFormWindow* window = WindowOf(form)) return *window;
  // The window is owned through FWindows and registered with no kind, and then the controls are
  // built under its client widget. The tab order comes last because it looks up the widgets that
  // were just made.
  auto* window = new TQtFormWindow(form);
  FWindows.emplace_back(window);
  Register(form, *window, nullptr);
  for (int i = 0; i < form.ControlCount(); ++i) {
    CreateWidgets(*form.Controls(i), *window->Client());
  }
  ApplyTabOrder(form);
  return *window;
}

TQtFormWindow* TQtBackend::WindowOf(const TForm& form) const {
  return qobject_cast<TQtFormWindow*>(WidgetOf(form));
}

QWidget* TQtBackend::WidgetOf(const TControl& control) const {
  auto it = FWidgets.find(&control);
  // QPointer's data() is null once Qt has deleted the widget, so a stale entry reads as having no
  // widget.
  return it == FWidgets.end() ? nullptr : it->second.Widget.data();
}

QAction* TQtBackend::ActionOf(const TMenuItem& item) const {
  for (const QPointer<TQtFormWindow>& window : FWindows) {
    if (window == nullptr) continue;
    if (QAction* action = window->MenuMirror().ActionOf(item)) return action;
  }
  return nullptr;
}

TQtFormWindow* TQtBackend::WindowOfComponent(const TComponent& component) const {
  auto it = FWidgets.find(&component);
  // Looks up by address only, so it can be called on any component, including one being destroyed.
  return it == FWidgets.end() ? nullptr : qobject_cast<TQtFormWindow*>(it->second.Widget.data());
}

TControl* TQtBackend::ControlOf(const QWidget* widget) const {
  auto it = FControls.find(widget);
  return it == FControls.end() ? nullptr : it->second;
}

// ---- Changes ----

void TQtBackend::Changed(TComponent& component, TChange change) {
  // Menu items are routed before the destroying check; MenuItemChanged skips the windows of
  // destroying forms itself.
  if (Is<TMenuItem>(&component)) {
    MenuItemChanged(static_cast<TMenuItem&>(component), change);
    return;
  }
  // What a destroying control still reports is of no use: its widget goes next.
  if (!Is<TControl>(&component) || component.IsDestroying()) return;
  if (Is<TForm>(&component)) {
    FormChanged(static_cast<TForm&>(component), change);
    return;
  }
  auto& control = static_cast<TControl&>(component);
  if (change == TChange::Parent) {
    ControlMoved(control);
    return;
  }
  auto shown = FWidgets.find(&control);
  // Controls without a widget are ignored; the model is read in full when the form's window is
  // made.
  if (shown == FWidgets.end() || shown->second.Widget == nullptr) return;
  shown->second.Kind->Apply(control, *shown->second.Widget, change, *this);
  if (change == TChange::Style && Is<TWinControl>(&control)) {
    if (const TForm* form = control.ParentForm()) ApplyTabOrder(*form);
  }
}

void TQtBackend::BeginUpdate(TComponent& component) {
  if (TQtFormWindow* window = WindowOfComponent(component)) window->BeginUpdate();
}

void TQtBackend::EndUpdate(TComponent& component) {
  if (TQtFormWindow* window = WindowOfComponent(component)) window->EndUpdate();
}

void TQtBackend::FormChanged(TForm& form, TChange change) {
  // Visibility comes first because showing creates the window lazily; hiding a form that never had
  // a window does nothing.
  if (change == TChange::Visible) {
    if (form.Visible()) {
      WindowFor(form).ShowForm(MainWindow());
    } else if (TQtFormWindow* window = WindowOf(form)) {
      window->hide();
    }
    return;
  }
  TQtFormWindow* window = WindowOf(form);
  if (window == nullptr) return;
  switch (change) {
    case TChange::Caption:
      window->ApplyCaption();
      break;
    case TChange::Style:
      window->ApplyFrame();
      ApplyTabOrder(form);
      break;
    case TChange::Bounds:
      window->ApplyBounds();
      break;
    case TChange::Color:
      window->ApplyColor();
      break;
    case TChange::Font:
      window->ApplyFont();
      break;
    case TChange::Menu:
      window->ApplyMenu();
      break;
    default:
      break;
  }
}

void TQtBackend::MenuItemChanged(const TMenuItem& item, TChange change) {
  const TMainMenu* menu = item.GetParentMenu();
  for (const QPointer<TQtFormWindow>& window : FWindows) {
    // A destroying form's menu may already be gone; its window goes next.
    if (window == nullptr || window->Form() == nullptr || window->Form()->IsDestroying()) continue;
    TQtMenuMirror& mirror = window->MenuMirror();
    // An item counts as shown when the mirror holds it or when it belongs to the mirror's menu,
    // which covers an item just added. When Update fails, the whole menu is rebuilt.
    const bool shown = mirror.Holds(item) || (menu != nullptr && mirror.Menu() == menu);
    if (shown && !mirror.Update(item, change)) window->ApplyMenu();
  }
}

void TQtBackend::ControlMoved(TControl& control) {
  // The old widget subtree is dropped; a new one is built only when the new parent already has a
  // widget, and otherwise it appears with the parent's widgets.
  if (QWidget* widget = WidgetOf(control)) Drop(*widget);
  const TWinControl* parent = control.Parent();
  if (parent == nullptr) return;
  QWidget* container = ContainerOf(*parent);
  if (container == nullptr) return;
  CreateWidgets(control, *container);
  if (const TForm* form = control.ParentForm()) ApplyTabOrder(*form);
}

void TQtBackend::CreateWidgets(TControl& control, QWidget& container) {
  // The kind makes the widget inside `container`; windowed controls then recurse, with their own
  // widget as the container.
  const TQtControlKind& kind = QtControlKindOf(control);
  QWidget* widget = CreateControlWidget(kind, control, container, *this);
  Register(control, *widget, &kind);
  if (!Is<TWinControl>(&control)) return;
  const auto& inside = static_cast<const TWinControl&>(control);
  for (int i = 0; i < inside.ControlCount(); ++i) CreateWidgets(*inside.Controls(i), *widget);
}

QWidget* TQtBackend::ContainerOf(const TWinControl& container) const {
  if (Is<TForm>(&container)) {
    const TQtFormWindow* window = WindowOf(static_cast<const TForm&>(container));
    return window != nullptr ? window->Client() : nullptr;
  }
  return WidgetOf(container);
}

void TQtBackend::Register(TControl& control, QWidget& widget, const TQtControlKind* kind) {
  FWidgets[&control] = TShownControl{&widget, kind};
  FControls[&widget] = &control;
}

void TQtBackend::Drop(QWidget& widget) {
  // Removes the entries of the widget and of every descendant from both maps, since Qt deletes the
  // descendants with it.
  for (auto it = FControls.begin(); it != FControls.end();) {
    if (it->first == &widget || widget.isAncestorOf(it->first)) {
      FWidgets.erase(it->second);
      it = FControls.erase(it);
    } else {
      ++it;
    }
  }
  // A form window is also detached and removed from FWindows, which drops null entries at the same
  // time.
  if (auto* window = qobject_cast<TQtFormWindow*>(&widget)) {
    window->Detach();
    std::erase_if(FWindows, [window](const QPointer<TQtFormWindow>& entry) {
      return entry == nullptr || entry == window;
    });
  }
  widget.hide();
  widget.deleteLater();
}

void TQtBackend::ApplyTabOrder(const TForm& form) {
  std::vector<QWidget*> chain;
  CollectTabOrder(form, chain);
  // Consecutive pairs are linked: for [a, b, c], a precedes b and b precedes c.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Builds the chain depth first. Windowed children are sorted by TabOrder, with a negative value
// sorting as INT_MAX and stable_sort keeping ties in order, so TabOrders 2, -1, 0 give 0, 2, -1. A
// child without a widget is skipped, but its descendants are still collected.
void TQtBackend::CollectTabOrder(const TWinControl& container, std::vector<QWidget*>& chain) const {
  std::vector<const TWinControl*> children;
  for (int i = 0; i < container.ControlCount(); ++i) {
    if (Is<TWinControl>(container.Controls(i))) {
      children.push_back(static_cast<const TWinControl*>(container.Controls(i)));
    }
  }
  // Controls without a place in the Tab order come last, in the order they entered.
  auto place = [](const TWinControl* control) {
    return control->TabOrder() < 0 ? INT_MAX : control->TabOrder();
  };
  std::stable_sort(children.begin(), children.end(),
                   [&](const TWinControl* a, const TWinControl* b) { return place(a) < place(b); });
  for (const TWinControl* child : children) {
    if (QWidget* widget = WidgetOf(*child)) chain.push_back(widget);
    CollectTabOrder(*child, chain);
  }
}

const QWidget* TQtBackend::MainWindow() const {
  // Null before the framework starts, without a main form, or while the main form has no window.
  if (!FrameworkStarted() || Application().MainForm() == nullptr) return nullptr;
  return WindowOf(*Application().MainForm());
}

void TQtBackend::Destroyed(TComponent& component) {
  // Called from the destructor: only the component's identity may be used.
  for (const QPointer<TQtFormWindow>& window : FWindows) {
    if (window == nullptr) continue;
    TQtMenuMirror& mirror = window->MenuMirror();
    mirror.Forget(component);
    // When the destroyed component is a mirror's menu, the mirror is rebuilt empty and the
    // window's bounds are applied again.
    if (static_cast<const TComponent*>(mirror.Menu()) == &component) {
      mirror.Build(nullptr);
      window->ApplyBounds();
    }
  }
  auto it = FWidgets.find(&component);
  if (it == FWidgets.end()) return;
  QWidget* widget = it->second.Widget.data();
  // The modal loops of a destroyed form are quit, so RunModal returns, before its widget is
  // dropped.
  for (const auto& [form, loop] : FModalLoops) {
    if (form == &component) loop->quit();
  }
  if (widget == nullptr) {
    FWidgets.erase(it);
    return;
  }
  Drop(*widget);
}

// ---- Loops and dialogs ----

void TQtBackend::RunMessageLoop(TApplication& application) {
  // An already terminated application runs no loop; FMessageLoop is set only while exec runs.
  if (application.Terminated()) return;
  QEventLoop loop;
  FMessageLoop = &loop;
  loop.exec();
  FMessageLoop = nullptr;
}

void TQtBackend::EndMessageLoop() {
  if (FMessageLoop != nullptr) FMessageLoop->quit();
}

void TQtBackend::RunModal(TForm& form) {
  // A form that already has a result runs no loop. Each entry is removed by its loop's address, so
  // nested loops for one form leave separately.
  if (form.ModalResult() != TModalResult::mrNone) return;
  QEventLoop loop;
  FModalLoops.emplace_back(&form, &loop);
  loop.exec(QEventLoop::DialogExec);
  std::erase_if(FModalLoops, [&loop](const auto& entry) { return entry.second == &loop; });
}

void TQtBackend::EndModal(TForm& form) {
  for (const auto& [modalForm, loop] : FModalLoops) {
    if (modalForm == &form) loop->quit();
  }
}

TModalResult TQtBackend::ShowMessageDialog(const TMessageDialog& dialog) {
  TQtMessageBox box(dialog);
  return box.Run();
}

void TQtBackend::ShowErrorBox(const std::string& caption, const std::string& message) {
  // An error box is an error dialog with a single OK button and the given caption; its result is
  // discarded.
  TMessageDialog dialog =
      CreateMessageDialog(message, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK});
  dialog.Caption = caption;
  TQtMessageBox box(dialog);
  box.Run();
}

}  // namespace vessa
