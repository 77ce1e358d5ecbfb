/*
 * Tests that drive a stored form through the Qt backend and check the Qt widgets, actions and
 * windows it builds. Each test works through the fixture: Find looks up a model component by name,
 * WidgetOf and ActionOf give the Qt object behind it, and Window gives the form's top-level
 * window. Most tests call Form->Show() first, and from then on model setters reach the widgets at
 * once. Changes made from code update the widgets without running model events, while simulated
 * user input through QTest reaches the model and its handlers. Other tests cover paint batching,
 * controls and menu items that are added, moved or freed, screenshots of a hidden form, and
 * watched handles served by the message loop.
 */
#include <unistd.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <optional>

#include "platform/backends/qt/QtBackend.h"
#include "platform/runtime/WatchedHandle.h"
#include "tests/platform_qt/QtFixture.h"

namespace vessa {
namespace {

using QtBackendTest = QtFixture;

// Lists a menu's action texts with "-" for each separator, so a whole menu can be compared with
// one string list.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

TEST_F(QtBackendTest, ShowsTheStoredFormInRealWidgets) {
  Form->Show();
  TQtFormWindow& window = Window();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Vessaglot Test");
  EXPECT_EQ(window.Client()->size(), QSize(Form->ClientWidth(), Form->ClientHeight()));
  EXPECT_EQ(window.pos(), QPoint(40, 30));

  auto& button = WidgetOf<QPushButton>(Find<TButton>("Button1"));
  EXPECT_EQ(button.text(), "Set &language");
  EXPECT_EQ(button.geometry(), QRect(160, 96, 97, 25));
  // Controls placed on the form are children of the window's client widget, not of the window,
  // which also holds the menu bar.
  EXPECT_EQ(button.parentWidget(), window.Client());

  auto& list = WidgetOf<QListWidget>(Find<TListBox>("ListBox1"));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(2)->text(), "Ukrainian");
  // A list with no model selection shows none, and the combo's index -1 means no item is chosen.
  EXPECT_TRUE(list.selectedItems().isEmpty());

  auto& combo = WidgetOf<QComboBox>(Find<TComboBox>("ComboBox1"));
  EXPECT_FALSE(combo.isEditable());
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), -1);

  EXPECT_EQ(WidgetOf<QLabel>(Find<TLabel>("Label1")).text(),
            "This label change font with the language is changing");

  // Outer bevel lowered, inner raised: a sunken box.
  auto& panel = WidgetOf<QFrame>(Find<TPanel>("Panel1"));
  EXPECT_EQ(panel.frameShape(), QFrame::Box);
  EXPECT_EQ(panel.frameShadow(), QFrame::Sunken);
  auto& title = WidgetOf<QLabel>(Find<TLabel>("ProductName"));
  // A label placed on the panel is parented to the panel's frame widget.
  EXPECT_EQ(title.parentWidget(), &panel);
  EXPECT_TRUE(title.font().bold());
  auto& comments = WidgetOf<QLabel>(Find<TLabel>("Comments"));
  EXPECT_TRUE(comments.wordWrap());
  EXPECT_EQ(comments.geometry(), QRect(200, 8, 145, 40));

  // The 2 by 2 picture stretched to 32 by 32: one colour per quarter.
  auto& icon = WidgetOf<QLabel>(Find<TImage>("ProgramIcon"));
  EXPECT_EQ(icon.geometry(), QRect(8, 8, 32, 32));
  // Grabbing renders the 32 by 32 label. Pixel (8, 8) is the centre of the top-left 16 by 16
  // quarter, (24, 8) of the top-right, (8, 24) of the bottom-left and (24, 24) of the
  // bottom-right.
  const QImage shown = icon.grab().toImage();
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(24, 8), QColor(Qt::green));
  EXPECT_EQ(shown.pixelColor(8, 24), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(24, 24), QColor(Qt::yellow));

  EXPECT_EQ(Texts(window.MenuBar()->actions()), QStringList({"&File", "&Help"}));
  QMenu* file = window.MenuBar()->actions().first()->menu();
  ASSERT_NE(file, nullptr);
  // The separator between the language items and Exit shows as "-".
  EXPECT_EQ(Texts(file->actions()), QStringList({"English", "Russian", "Ukrainian", "-", "E&xit"}));
}

TEST_F(QtBackendTest, RadioItemsShowTheModelsCheckMarks) {
  auto& english = Find<TMenuItem>("miEnglish");
  auto& russian = Find<TMenuItem>("miRussian");
  auto& ukrainian = Find<TMenuItem>("miUkrainian");
  // Counts how often either handler runs, so each trigger can be checked to run exactly one
  // handler.
  int clicks = 0;
  // Like a language change: the handler moves the check mark, or (for a language that no
  // item names) leaves none.
  russian.SetOnClick(TNotifyEvent([&](TObject*) {
    ++clicks;
    russian.SetChecked(true);
  }));
  ukrainian.SetOnClick(TNotifyEvent([&](TObject*) {
    ++clicks;
    russian.SetChecked(false);
  }));
  Form->Show();
  QAction* actions[] = {Backend.ActionOf(english), Backend.ActionOf(russian),
                        Backend.ActionOf(ukrainian)};
  for (QAction* action : actions) {
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isCheckable());
    ASSERT_NE(action->actionGroup(), nullptr);
    EXPECT_TRUE(action->actionGroup()->isExclusive());
    // All three language items share one exclusive group.
    EXPECT_EQ(action->actionGroup(), actions[0]->actionGroup());
  }
  EXPECT_FALSE(Backend.ActionOf(Find<TMenuItem>("Exit1"))->isCheckable());
  auto checks = [&] {
    return std::vector<bool>{actions[0]->isChecked(), actions[1]->isChecked(),
                             actions[2]->isChecked()};
  };
  // Only English is checked once the form is shown.
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));

  // Triggering acts as a user's pick: the handler runs once and the marks follow what it set in
  // the model.
  actions[1]->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
  // Qt would check the chosen item; the model checks none.
  actions[2]->trigger();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, false}));
  // A check set from code moves the mark within the group just as a handler's change does.
  english.SetChecked(true);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
}

TEST_F(QtBackendTest, LabelFontFollowsTheModel) {
  auto& label = Find<TLabel>("Label1");
  Form->Show();
  auto& widget = WidgetOf<QLabel>(label);
  // QFontInfo reports the family actually matched on the system, so either of these sans-serif
  // faces is accepted.
  const QStringList sansStandIns{"Liberation Sans", "DejaVu Sans"};
  EXPECT_TRUE(sansStandIns.contains(QFontInfo(widget.font()).family()))
      << QFontInfo(widget.font()).family().toStdString();
  EXPECT_EQ(QFontInfo(widget.font()).pointSize(), 12);
  EXPECT_EQ(widget.palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
  // Recorded before the font grows, for the auto-size check below.
  const int narrowWidth = widget.width();

  // Setters on the model's font reach the widget at once, with no repaint or refresh call in
  // between.
  label.Font()->SetSize(16);
  label.Font()->SetStyle(TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline});
  EXPECT_EQ(QFontInfo(widget.font()).pointSize(), 16);
  EXPECT_TRUE(QFontInfo(widget.font()).bold());
  EXPECT_TRUE(widget.font().underline());
  EXPECT_FALSE(widget.font().italic());
  EXPECT_GT(widget.width(), narrowWidth) << "an auto-sized label grows with its font";

  // The serif name resolves to one of the serif faces checked below.
  label.Font()->SetName("Times New Roman");
  label.Font()->SetColor(clMaroon);
  EXPECT_TRUE(QStringList({"Liberation Serif", "DejaVu Serif"})
                  .contains(QFontInfo(widget.font()).family()));
  EXPECT_EQ(widget.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
}

TEST_F(QtBackendTest, ALabelFillsItsRectangleWithItsColourUnlessTransparent) {
  auto& label = Find<TLabel>("Label1");
  Form->Show();
  TQtFormWindow& window = Window();
  const QWidget& widget = WidgetOf<QLabel>(label);
  // The last pixel of the label's rectangle, which its text leaves free.
  const QPoint corner = widget.mapTo(&window, QPoint(widget.width() - 1, widget.height() - 1));
  // What a transparent label lets show through.
  const QColor form = window.Client()->palette().color(QPalette::Window);
  const struct {
    TColor Color;
    bool Transparent;
    QColor Shown;
  } cases[] = {
      {clYellow, false, QColor(Qt::yellow)},
      {clYellow, true, form},
      {clLime, false, QColor(Qt::green)},
  };
  // Each case sets the colour and then the transparency. Grabbing the window shows whether the
  // label paints its own rectangle, with clLime showing as Qt::green.
  for (const auto& c : cases) {
    label.SetColor(c.Color);
    label.SetTransparent(c.Transparent);
    EXPECT_EQ(window.grab().toImage().pixelColor(corner), c.Shown)
        << "transparent: " << c.Transparent;
  }
}

// Counts the paint events of a window and of every widget inside it.
class TPaintCounter : public QObject {
 public:
  // Filters only the window and the children it has now. A widget created later is not counted.
  explicit TPaintCounter(QWidget& window) : FWindow(window) {
    window.installEventFilter(this);
    for (QWidget* widget : window.findChildren<QWidget*>()) widget->installEventFilter(this);
  }

  // Returns false so that every event is still delivered; the filter only counts Paint events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
      if (watched == &FWindow) ++WindowPaints;
    }
    return false;
  }

  // Paints counts every watched widget, the window included; WindowPaints counts the window alone.
  int Paints = 0;
  int WindowPaints = 0;

 private:
  QWidget& FWindow;
};

TEST_F(QtBackendTest, ARunOfChangesPaintsNothingUntilItEnds) {
  auto& label = Find<TLabel>("Label1");
  auto& button = Find<TButton>("Button1");
  Form->Show();
  TQtFormWindow& window = Window();
  // Waits for activation so that the window's first paints begin before counting starts.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  TPaintCounter counter(window);
  // Until the window has settled into its first picture.
  for (int paints = -1; paints != counter.Paints;) {
    // The loop ends after a 50 ms wait that adds no paint.
    paints = counter.Paints;
    QTest::qWait(50);
  }
  // Cleared so that only paints caused by the run below are counted.
  counter.Paints = counter.WindowPaints = 0;
  // Saved to check afterwards that the run did not reorder the client's children.
  const QObjectList stacked = window.Client()->children();
  {
    // The batch lasts until the end of this block. Inside it the widgets take each change but
    // paint nothing.
    const TUpdateBatch run(Form);
    label.SetCaption("Etikett");
    label.Font()->SetSize(14);
    button.SetCaption("Sprache");
    // Texts of a list's viewport and of the menu bar, which paint apart from the client; the
    // list's new font and texts need both its scroll bars, which it lays out in the run.
    auto& listBox = Find<TListBox>("ListBox1");
    listBox.Font()->SetSize(20);
    listBox.Items()->SetText(
        "Englisch\r\nRussisch\r\nUkrainisch mit einem langen Namen\r\nDeutsch\r\n");
    Find<TMenuItem>("File1").SetCaption("&Datei");
    // Lets posted events run, so a zero count means painting is held back, not merely still
    // queued.
    QTest::qWait(20);
    EXPECT_EQ(WidgetOf<QLabel>(label).text(), "Etikett") << "the widgets take every change";
    EXPECT_EQ(WidgetOf<QPushButton>(button).text(), "Sprache");
    EXPECT_EQ(counter.Paints, 0) << "nothing paints while the run goes on";
  }
  // Once the batch ends, updates are enabled again on the window and on every child.
  EXPECT_TRUE(window.updatesEnabled());
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    EXPECT_TRUE(widget->updatesEnabled()) << widget->metaObject()->className();
  }
  // Polls for up to 100 waits of 10 ms, one second in all, for the window's first repaint.
  for (int tries = 0; tries < 100 && counter.WindowPaints == 0; ++tries) QTest::qWait(10);
  EXPECT_GE(counter.WindowPaints, 1) << "the window repaints when the run ends";
  EXPECT_GE(counter.Paints, 3) << "the changed widgets are painted with the window";
  // Waits until painting settles again before comparing the screen with a fresh render.
  for (int paints = -1; paints != counter.Paints;) {
    paints = counter.Paints;
    QTest::qWait(50);
  }
  EXPECT_EQ(window.Client()->children(), stacked) << "the widgets keep their stacking order";
  // The list shows a scroll bar exactly where its items need one.
  const auto& list = WidgetOf<QListWidget>(Find<TListBox>("ListBox1"));
  // The larger font and the long fourth item need both scroll bars, laid out during the run.
  for (const QScrollBar* bar : {list.horizontalScrollBar(), list.verticalScrollBar()}) {
    EXPECT_TRUE(bar->isVisibleTo(&list)) << bar->orientation();
    EXPECT_GT(bar->maximum(), 0) << bar->orientation();
  }
  // The screen shows every change: the same picture as the window rendered afresh.
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  const QImage fresh = window.grab().toImage();
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            fresh.convertToFormat(QImage::Format_RGB32));
}

TEST_F(QtBackendTest, UserActsReachTheModelAndCodeChangesDoNot) {
  auto& comboBox = Find<TComboBox>("ComboBox1");
  auto& listBox = Find<TListBox>("ListBox1");
  auto& button = Find<TButton>("Button1");
  int changes = 0;
  int clicks = 0;
  comboBox.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
  button.SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
  Form->Show();
  auto& combo = WidgetOf<QComboBox>(comboBox);
  auto& list = WidgetOf<QListWidget>(listBox);

  // Setting the index from code updates the widget but leaves OnChange unrun.
  comboBox.SetItemIndex(1);
  EXPECT_EQ(combo.currentText(), "russian");
  // Down moves a user's pick from index 1 to 2, runs OnChange once, and the model's index and text
  // follow.
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(comboBox.ItemIndex(), 2);
  EXPECT_EQ(comboBox.Text(), "ukrainian");
  // Replacing the items from code clears the selection without running OnChange.
  comboBox.Items()->SetText("german\nfrench");
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(changes, 1) << "only the user's pick runs OnChange";

  // Clicks the centre of the second item inside the viewport, where the list takes mouse input.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(1)).center());
  EXPECT_EQ(listBox.ItemIndex(), 1);
  listBox.SetItemIndex(2);
  ASSERT_EQ(list.selectedItems().size(), 1);
  EXPECT_EQ(list.row(list.selectedItems().first()), 2);
  // Index -1 clears the widget's selection.
  listBox.SetItemIndex(-1);
  EXPECT_TRUE(list.selectedItems().isEmpty());

  QTest::mouseClick(&WidgetOf<QPushButton>(button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtBackendTest, FollowsControlsAndMenuItemsThatComeMoveAndGo) {
  Form->Show();
  TQtFormWindow& window = Window();
  auto* extra = new TButton(Form);
  extra->SetBounds(290, 96, 80, 25);
  extra->SetCaption("Extra");
  // Once its parent is the form, the button shows in the client at the bounds set before.
  extra->SetParent(Form);
  auto& shown = WidgetOf<QPushButton>(*extra);
  EXPECT_EQ(shown.parentWidget(), window.Client());
  EXPECT_EQ(shown.geometry(), QRect(290, 96, 80, 25));
  EXPECT_TRUE(shown.isVisible());
  extra->SetVisible(false);
  EXPECT_FALSE(shown.isVisible());

  auto& panel = Find<TPanel>("Panel1");
  // Changing the model parent moves the widget under the panel's widget.
  extra->SetParent(&panel);
  EXPECT_EQ(WidgetOf<QPushButton>(*extra).parentWidget(), Backend.WidgetOf(panel));
  extra->Free();
  // Runs pending deferred deletions so that the freed button's widget is gone before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Backend.WidgetOf(panel)->findChildren<QPushButton*>().size(), 0);

  auto& file = Find<TMenuItem>("File1");
  QMenu* fileMenu = Backend.ActionOf(file)->menu();
  auto* german = new TMenuItem(Form);
  german->SetCaption("German");
  // Index 3 places the new item before the separator.
  file.Insert(3, german);
  // The menu is looked up again after the insertion rather than through the earlier pointer.
  fileMenu = Backend.ActionOf(file)->menu();
  EXPECT_EQ(Texts(fileMenu->actions()),
            QStringList({"English", "Russian", "Ukrainian", "German", "-", "E&xit"}));
  Find<TMenuItem>("miRussian").SetCaption("Russisch");
  EXPECT_EQ(Backend.ActionOf(Find<TMenuItem>("miRussian"))->text(), "Russisch");
  german->Free();
  // Freeing the item removes its action, which leaves five.
  EXPECT_EQ(Backend.ActionOf(file)->menu()->actions().size(), 5);

  Form->SetCaption("Renamed");
  Form->SetColor(clAppWorkSpace);
  EXPECT_EQ(window.windowTitle(), "Renamed");
  // clAppWorkSpace shows as grey 0xAB in each channel.
  EXPECT_EQ(window.Client()->palette().color(QPalette::Window), QColor(0xAB, 0xAB, 0xAB));
  // Without a menu the bar is hidden and the window is just the client's size.
  Form->SetMenu(nullptr);
  EXPECT_FALSE(window.MenuBar()->isVisible());
  EXPECT_EQ(window.size(), QSize(Form->ClientWidth(), Form->ClientHeight()));
}

TEST_F(QtBackendTest, ScreenshotOfAHiddenFormIsWrittenAndTheFormStaysHidden) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const std::string path = directory.filePath("form.png").toStdString();
  // The form is never shown here; the screenshot is taken of it while hidden.
  Backend.SaveScreenshot(*Form, path);
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  // Both sides are larger than the client area, and the height also exceeds the menu bar, so the
  // image takes in more than the client.
  EXPECT_GT(image.width(), Form->ClientWidth());
  EXPECT_GT(image.height(), Form->ClientHeight() + Window().MenuBar()->height());
  // Saving leaves the form hidden both in Qt and in the model.
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(Form->Visible());

  // A file in a directory that does not exist cannot be written, and saving throws EFCreateError.
  EXPECT_THROW(Backend.SaveScreenshot(*Form, directory.filePath("none/form.png").toStdString()),
               EFCreateError);
}

// A handle with input is served inside Qt's message loop, on the main thread; a handle that
// goes inside its own call is no longer waited for.
TEST_F(QtBackendTest, MessageLoopServesWatchedHandles) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  int calls = 0;
  std::optional<TWatchedHandle> handle;
  // The callback reads one byte, destroys its own handle while inside its call, then ends the
  // loop.
  handle.emplace(pipeEnds[0], [&] {
    char byte;
    EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 1);
    ++calls;
    handle.reset();
    Application().Terminate();
  });
  // Two bytes keep the read end readable after the first call, so a handle still being waited for
  // would fire again.
  ASSERT_EQ(::write(pipeEnds[1], "x", 1), 1);
  ASSERT_EQ(::write(pipeEnds[1], "y", 1), 1);  // left unread: its handle is gone
  // Ends the loop after ten seconds if the handle never fires, so the test cannot hang.
  QTimer::singleShot(10000, [] { Application().Terminate(); });
  Backend.RunMessageLoop(Application());
  // Runs anything still queued after the loop, giving a removed handle one more chance to fire.
  QCoreApplication::processEvents();

  // The second byte is never served.
  EXPECT_EQ(calls, 1);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace vessa
