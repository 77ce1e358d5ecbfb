#pragma once

// TQtFormWindow: the top-level window of a TForm. It holds the form's menu bar and, below
// it, the client area in which the form's controls sit at their model positions. The
// window's size is the model's client size plus the real height of the menu bar, so the
// controls get exactly the room the form was designed with.
//
// The user's acts go to the model: the close box asks the model to close the form
// (UserClose) and the window stays until the model hides it; Enter and Esc that no control
// takes press the form's default and cancel buttons (UserPressEnter, UserPressEscape).

#include <QPointer>
#include <QWidget>
#include <unordered_map>
#include <vector>

#include "platform/backends/qt/QtMenuMirror.h"

class QAbstractItemView;
class QMenuBar;

namespace vessa {

class TForm;

class TQtFormWindow : public QWidget {
  Q_OBJECT

 public:
  // A hidden window for `form`, which it reads at once. The caller owns the window.
  explicit TQtFormWindow(TForm& form);
  ~TQtFormWindow() override;

  // The form, or null once it is being destroyed.
  TForm* Form() const { return FForm; }
  // Forgets the form: the window no longer reads it nor reports to it.
  void Detach() { FForm = nullptr; }

  // Where the form's controls go.
  QWidget* Client() const { return FClient; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  TQtMenuMirror& MenuMirror() { return FMenuMirror; }

  // Reads one aspect of the form.
  void ApplyCaption();
  // Frame and caption buttons (BorderStyle, BorderIcons); keeps the window shown if it was.
  void ApplyFrame();
  // Client size, and the position when the form is placed where designed.
  void ApplyBounds();
  void ApplyColor();
  void ApplyFont();
  // Builds the menu bar afresh from the form's Menu.
  void ApplyMenu();

  // Between the first BeginUpdate and the matching EndUpdate the window and its widgets
  // paint nothing: the widgets take every change at once, and the whole window repaints
  // once when the outermost update ends. An EndUpdate without a BeginUpdate does nothing.
  void BeginUpdate();
  void EndUpdate();
  // Within a run of changes, lays out the items of `view`, a widget of this window, once the
  // run ends, with every change the run made to them, and returns true. Returns false
  // outside a run.
  bool LayOutItemsWhenUpdateEnds(QAbstractItemView& view);

  // Shows the window as the model's Show or ShowModal asks: modal or not, placed by the
  // form's Position; `mainWindow`, the main form's window or null, is what
  // poMainFormCenter and poOwnerFormCenter centre on (the screen when null).
  void ShowForm(const QWidget* mainWindow);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool HasFixedSize() const;
  int MenuBarHeight() const;
  void LayOut();
  // Lifts the block on updates that BeginUpdate put on `widget` and on what it holds.
  static void EnableUpdates(QWidget& widget);
  void Place(const QWidget* mainWindow);

  TForm* FForm;
  QMenuBar* FMenuBar;  // child of the window
  QWidget* FClient;    // child of the window
  TQtMenuMirror FMenuMirror;
  int FUpdateDepth = 0;
  std::vector<QPointer<QAbstractItemView>> FItemLayouts;  // views to lay out when the run ends
  // Where each view stands in FItemLayouts, to find it there.
  std::unordered_map<const QAbstractItemView*, std::size_t> FItemLayoutAt;
};

}  // namespace vessa
