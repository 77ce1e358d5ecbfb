#pragma once

// TQtBackend: the model's forms as real Qt 6 Widgets windows.
//
// Construction starts Qt: the backend creates the process's QApplication and owns it for
// its lifetime (when a QApplication exists already, the backend uses that one and owns
// none). A program then attaches the backend by starting the framework with it, and the
// model's message loop runs Qt's:
//
//   int main(int argc, char** argv) {
//     TQtBackend backend(argc, argv);       // Qt starts; Qt's own options are taken out
//     TFrameworkScope framework(&backend);  // attaches it; ends before the backend does
//     Application().Initialize();
//     Application().CreateForm(Form1);
//     Application().Run();                  // shows the main form, loops until it closes
//     DoneApplication();
//   }
//
// TQtBackend(TQtDisplay::Offscreen) runs Qt without a screen, for rendering forms to PNG
// files and for tests.
//
// Native objects are made lazily: a form gets its window, menu bar and widgets when it is
// first shown (or rendered), reading the whole model then; from then on every change the
// model reports updates them, and a destroyed component takes its native object with it
// (deleted once control is back in the event loop, since it may be the very widget whose
// signal is being delivered). The backend owns the form windows; Qt's parent chain owns
// everything inside them.
//
// The user's acts reach the model through the User... entry points, whose handlers run
// under the application's default error handler. Exceptions cannot cross Qt's event loop,
// so windows must only be shown while the framework runs (StartFramework).

#include <QImage>
#include <QPointer>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/Backend.h"

class QAction;
class QApplication;
class QEventLoop;
class QWidget;

namespace vessa {

class TControl;
class TQtFormWindow;
struct TQtControlKind;
class TWinControl;

// Where the backend's QApplication shows its windows.
enum class TQtDisplay {
  System,     // the platform Qt picks (QT_QPA_PLATFORM, else the desktop's)
  Offscreen,  // no screen at all: windows exist only to be rendered
};

class TQtBackend : public TBackend {
 public:
  // Starts Qt with no command line on `display`.
  explicit TQtBackend(TQtDisplay display = TQtDisplay::System);
  // Starts Qt with the program's command line; Qt takes its own options (-platform,
  // -style, ...) out of it. `argc` and `argv` must outlive the backend, as main's do.
  TQtBackend(int& argc, char** argv);
  // Deletes the windows that are left, detaches itself when it is still attached, and ends
  // Qt when it started it.
  ~TQtBackend() override;
  TQtBackend(const TQtBackend&) = delete;
  TQtBackend& operator=(const TQtBackend&) = delete;

  // ---- Pictures of forms ----
  // The form as a user sees it, with a caption bar drawn above its menu bar and client
  // area. A hidden form is shown off the screen for the picture and hidden again.
  QImage Render(TForm& form);
  // Writes Render(form) to `path` as a PNG file; EFCreateError when it cannot be written.
  void SaveScreenshot(TForm& form, const std::string& path);

  // ---- Native objects, for tests and tools ----
  // The form's window, made now if the form has none yet.
  TQtFormWindow& WindowFor(TForm& form);
  // The form's window, or null while it has none.
  TQtFormWindow* WindowOf(const TForm& form) const;
  // The widget of a control (for a form, its window), or null while it has none.
  QWidget* WidgetOf(const TControl& control) const;
  // The action of a menu item on the bar of a form that has a window, or null.
  QAction* ActionOf(const TMenuItem& item) const;
  // The control that `widget` shows, or null.
  TControl* ControlOf(const QWidget* widget) const;

  // ---- TBackend ----
  void Changed(TComponent& component, TChange change) override;
  void Destroyed(TComponent& component) override;
  // A run of changes to a form that has a window: the window paints nothing until the
  // outermost run ends, then repaints once. Runs on other components show as they come.
  void BeginUpdate(TComponent& component) override;
  void EndUpdate(TComponent& component) override;
  void RunMessageLoop(TApplication& application) override;
  void EndMessageLoop() override;
  void RunModal(TForm& form) override;
  void EndModal(TForm& form) override;
  TModalResult ShowMessageDialog(const TMessageDialog& dialog) override;
  void ShowErrorBox(const std::string& caption, const std::string& message) override;

 private:
  TQtBackend(std::vector<std::string> arguments, int* argc, char** argv);

  // The window of `component` when it is a form that has one, found by identity alone.
  TQtFormWindow* WindowOfComponent(const TComponent& component) const;
  void FormChanged(TForm& form, TChange change);
  void MenuItemChanged(const TMenuItem& item, TChange change);
  // A control entered or left a container: its widget is made afresh in its new place.
  void ControlMoved(TControl& control);
  void CreateWidgets(TControl& control, QWidget& container);
  // Where the controls of `container` go, or null when it has no widget.
  QWidget* ContainerOf(const TWinControl& container) const;
  // `kind` shows the control's changes on `widget`; null for a form's window.
  void Register(TControl& control, QWidget& widget, const TQtControlKind* kind);
  // Forgets `widget` and every widget inside it, hides it and deletes it later.
  void Drop(QWidget& widget);
  // Chains the Tab order of the form's widgets by the controls' TabOrder.
  void ApplyTabOrder(const TForm& form);
  void CollectTabOrder(const TWinControl& container, std::vector<QWidget*>& chain) const;
  // The main form's window, for the forms that centre on it.
  const QWidget* MainWindow() const;

  // Qt keeps a reference to the argument count: both live as long as the application.
  std::vector<std::string> FArguments;
  std::vector<char*> FArgv;
  int FArgc = 0;
  std::unique_ptr<QApplication> FApplication;  // null when Qt was started by someone else

  std::vector<QPointer<TQtFormWindow>> FWindows;  // owned
  // A control's widget, with the kind that made it and shows the control's changes.
  struct TShownControl {
    QPointer<QWidget> Widget;
    const TQtControlKind* Kind;  // null for a form's window, which shows its form itself
  };
  std::unordered_map<const TComponent*, TShownControl> FWidgets;
  std::unordered_map<const QWidget*, TControl*> FControls;
  QEventLoop* FMessageLoop = nullptr;
  std::vector<std::pair<const TForm*, QEventLoop*>> FModalLoops;  // innermost last
};

}  // namespace vessa
