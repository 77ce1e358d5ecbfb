/*
 * Drives Qt message boxes and modal forms the way a user would. Each test arms WhenModal before
 * the call that runs a modal loop, then checks the window's contents and the modal result that a
 * key, a click or the close box brings. It covers a confirmation from MessageDlg and the error box
 * shown when a click handler throws. It also covers an About-like modal form, and a main form
 * whose close query asks through a message box while the application's message loop runs.
 */
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include "platform/backends/qt/QtMessageBox.h"
#include "platform/controls/MessageDialog.h"
#include "tests/platform_qt/QtFixture.h"

namespace vessa {
namespace {

using QtMessageBoxTest = QtFixture;

// What a user does to a modal window.
struct TUserAct {
  const char* Name;
  std::function<void(QWidget&)> Act;
  // The modal result that the modal call must return once Act has ended the window.
  TModalResult Expected;
};

void PressKey(QWidget& window, Qt::Key key) {
  // The key goes to the widget holding focus, as a real key press would, or to the window when
  // nothing in it has focus.
  QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  QTest::keyClick(target, key);
}

QPoint ScreenCentre() { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

void ExpectCentredOnScreen(const QWidget& window) {
  // Compares the centre of the frame, title bar included, with the centre of the screen's
  // available area. Up to one pixel of x and y together is allowed, so centres of (640,400) and
  // (641,400) pass.
  const QPoint offset = window.frameGeometry().center() - ScreenCentre();
  EXPECT_LE(offset.manhattanLength(), 1) << window.windowTitle().toStdString();
}

TEST_F(QtMessageBoxTest, ConfirmationShowsTheModelsButtonsAndEndsAsTheUserChose) {
  // Enter picks the default Yes and Esc gives No. The close box gives mrCancel, although the box
  // has no Cancel button.
  const TUserAct acts[] = {
      {"Enter", [](QWidget& box) { PressKey(box, Qt::Key_Return); }, TModalResult::mrYes},
      {"Esc", [](QWidget& box) { PressKey(box, Qt::Key_Escape); }, TModalResult::mrNo},
      {"close box", [](QWidget& box) { box.close(); }, TModalResult::mrCancel},
      {"No",
       [](QWidget& box) {
         // Buttons() is in the order shown, as the checks below confirm, so at(1) is No.
         QTest::mouseClick(static_cast<TQtMessageBox&>(box).Buttons().at(1), Qt::LeftButton);
       },
       TModalResult::mrNo},
  };
  for (const TUserAct& act : acts) {
    SCOPED_TRACE(act.Name);
    // act is captured by reference. It lives through the MessageDlg call below, and the timer runs
    // it inside that call's modal loop.
    WhenModal([&act](QWidget& modal) {
      auto* box = qobject_cast<TQtMessageBox*>(&modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Confirm");
      ASSERT_EQ(box->Buttons().size(), 2u);
      EXPECT_EQ(box->Buttons()[0]->text(), "&Yes");
      EXPECT_EQ(box->Buttons()[1]->text(), "&No");
      EXPECT_TRUE(box->Buttons()[0]->isDefault());
      EXPECT_FALSE(box->Buttons()[1]->isDefault());
      // The angle brackets in the message come back unchanged in the label named text.
      EXPECT_EQ(box->findChild<QLabel*>("text")->text(), "Exit <the> program?");
      ExpectCentredOnScreen(*box);
      act.Act(*box);
    });
    EXPECT_EQ(MessageDlg("Exit <the> program?", TMsgDlgType::mtConfirmation,
                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0),
              act.Expected);
  }
}

TEST_F(QtMessageBoxTest, HandlerErrorShowsAnErrorBoxAndTheProgramGoesOn) {
  auto& button = Find<TButton>("Button1");
  // The handler throws a framework Exception. The test expects the click to show an Error box
  // holding the message with only an OK button, and the main window to stay shown afterwards.
  button.SetOnClick(
      TNotifyEvent([](TObject*) { throw Exception("Not a language file or old version (1.1)"); }));
  Form->Show();
  QString caption;
  QString text;
  QStringList buttons;
  // The values are copied out inside the modal loop and checked only after the click has returned.
  WhenModal([&](QWidget& modal) {
    auto& box = static_cast<TQtMessageBox&>(modal);
    caption = box.windowTitle();
    text = box.findChild<QLabel*>("text")->text();
    for (const QPushButton* shown : box.Buttons()) buttons << shown->text();
    PressKey(box, Qt::Key_Return);
  });
  // Clicking the Qt button runs the handler, so the error box's modal loop runs inside this call.
  QTest::mouseClick(&WidgetOf<QPushButton>(button), Qt::LeftButton);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "Not a language file or old version (1.1)");
  EXPECT_EQ(buttons, QStringList{"OK"});
  EXPECT_TRUE(Window().isVisible());
}

// An About box like the demonstration's: a fixed dialog frame centred on the screen, an OK
// button that is the default and a cancel button whose result tells it apart from the close
// box.
class QtModalFormTest : public QtFixture {
 protected:
  // The base SetUp reads the main form first. The About box is a second form built in code.
  void SetUp() override {
    QtFixture::SetUp();
    Box = Application().CreateForm(TForm::StaticClass());
    Box->SetCaption("About");
    Box->SetBorderStyle(TFormBorderStyle::bsDialog);
    Box->SetBorderIcons(TBorderIcons{TBorderIcon::biSystemMenu});
    Box->SetPosition(TPosition::poScreenCenter);
    Box->SetClientWidth(298);
    Box->SetClientHeight(213);
    // OK is the default button and Abort the cancel button. Enter therefore ends with mrOk and Esc
    // with mrAbort, while the close box gives mrCancel, which tells Esc apart from closing.
    AddButton("OK", 136, TModalResult::mrOk).SetDefault(true);
    AddButton("Abort", 216, TModalResult::mrAbort).SetCancel(true);
  }

  TButton& AddButton(const char* caption, int left, TModalResult result) {
    // Box owns the button, and SetParent places it inside Box. Its bounds are in the client area,
    // at y 180 of a client height of 213.
    auto* button = new TButton(Box);
    button->SetCaption(caption);
    button->SetBounds(left, 180, 75, 25);
    button->SetModalResult(result);
    button->SetParent(Box);
    return *button;
  }

  TForm* Box = nullptr;
};

TEST_F(QtModalFormTest, ModalFormEndsByItsButtonsKeysAndCloseBox) {
  const TUserAct acts[] = {
      {"Enter", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Return); },
       TModalResult::mrOk},
      {"Esc", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); },
       TModalResult::mrAbort},
      {"close box", [](QWidget& window) { window.close(); }, TModalResult::mrCancel},
  };
  Form->Show();
  for (const TUserAct& act : acts) {
    SCOPED_TRACE(act.Name);
    WhenModal([&](QWidget& modal) {
      // The modal widget must be the Qt window that the backend made for Box, not some other
      // window.
      ASSERT_EQ(&modal, Backend.WindowOf(*Box));
      EXPECT_EQ(modal.windowModality(), Qt::ApplicationModal);
      // Masking with WindowType_Mask leaves only the window type, so extra hint flags do not upset
      // the comparison with Qt::Dialog.
      EXPECT_EQ(modal.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
      EXPECT_FALSE(modal.windowFlags() &
                   (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      // Equal minimum and maximum sizes, both the client size set in SetUp, keep the dialog frame
      // from being resized.
      EXPECT_EQ(modal.minimumSize(), QSize(298, 213));
      EXPECT_EQ(modal.maximumSize(), QSize(298, 213));
      ExpectCentredOnScreen(modal);
      act.Act(modal);
    });
    EXPECT_EQ(Box->ShowModal(), act.Expected);
    // After ShowModal returns, the box's window is hidden, and the next act shows it modally
    // again.
    EXPECT_FALSE(Backend.WindowOf(*Box)->isVisible());
  }
}

TEST_F(QtModalFormTest, ClosingTheMainFormAsksAndYesEndsTheMessageLoop) {
  int asked = 0;
  Form->SetOnCloseQuery(TCloseQueryEvent([&](TObject*, bool& canClose) {
    ++asked;
    canClose = MessageDlg("Exit?", TMsgDlgType::mtConfirmation,
                          {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == TModalResult::mrYes;
  }));
  auto& exit = Find<TMenuItem>("Exit1");
  exit.SetOnClick(TNotifyEvent([this](TObject*) { Form->Close(); }));
  bool stillShownAfterNo = false;
  // Run starts the message loop, so the steps are queued on a zero timer that fires inside it. The
  // first close is refused with Esc, meaning No. Exit1 then closes again, and Enter, meaning Yes,
  // lets the form close.
  QTimer::singleShot(0, [&] {
    WhenModal([](QWidget& box) { PressKey(box, Qt::Key_Escape); });
    // This close returns only after the close query's message box has ended, which is why the
    // visibility read just after sees the effect of No.
    Window().close();
    stillShownAfterNo = Window().isVisible() && Form->Visible();
    WhenModal([](QWidget& box) { PressKey(box, Qt::Key_Return); });
    // Triggering the Qt action of Exit1 runs its OnClick handler, which calls Form->Close and so
    // asks a second time.
    Backend.ActionOf(exit)->trigger();
  });
  Application().Run();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(stillShownAfterNo);
  // Yes on the main form both ends Run and marks the application terminated.
  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(Window().isVisible());
}

}  // namespace
}  // namespace vessa
