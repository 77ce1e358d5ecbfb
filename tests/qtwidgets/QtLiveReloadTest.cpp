#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/runtime/WatchedHandle.h"
#include "qtwidgets/QtLocaliser.h"
#include "tests/qtwidgets/QtTestSupport.h"
#include "tests/support/InotifyHandles.h"
#include "vessa/LiveReload.h"

namespace vessa::qt_test {
namespace {

// Runs Qt's event loop until `done` holds, for a generous while at most.
bool WaitUntil(const std::function<bool()>& done) {
  QTimer wake;  // ends each wait for events, so the deadline is looked at
  wake.start(50);
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return done();
}

// A shown window with a title and a label, translated from russian.lng.
class QtLiveReloadTest : public QtLocaliserFixture {
 protected:
  QtLiveReloadTest() {
    WriteLang("russian", {{"window", "windowTitle", "Okno"}, {"window", "label.text", "Nadpis"}});
    Window->setObjectName("window");
    Window->setWindowTitle("Window");
    Label = new QLabel("Label", Window.get());
    Label->setObjectName("label");
    (new QVBoxLayout(Window.get()))->addWidget(Label);
    Window->show();
  }

  std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
  QLabel* Label;
};

TEST_F(QtLiveReloadTest, ShownWindowTakesTheSavedFileAtTheLoopsNextTurn) {
  new TvQtLocaliser(*Window);
  SetLanguage("russian");
  SetLiveReload(true);
  ASSERT_NE(CurrentHandleLoop(), nullptr) << "Qt's loop serves the watch";

  WriteLang("russian", {{"window", "windowTitle", "Okno 2"}, {"window", "label.text", "Nadpis 2"}});
  EXPECT_TRUE(WaitUntil([&] { return Label->text() == "Nadpis 2"; }))
      << Label->text().toStdString();
  EXPECT_EQ(Window->windowTitle(), "Okno 2");
}

TEST_F(QtLiveReloadTest, OffNothingIsWatched) {
  const int handles = test::OpenInotifyHandles();
  new TvQtLocaliser(*Window);
  SetLanguage("russian");
  EXPECT_FALSE(LiveReloadOn());
  EXPECT_EQ(test::OpenInotifyHandles(), handles);
}

// Without the framework there is no error box: the error goes to the standard error stream,
// and the window keeps its texts.
TEST_F(QtLiveReloadTest, DamagedFileIsReportedOnTheErrorStream) {
  new TvQtLocaliser(*Window);
  SetLanguage("russian");
  std::ofstream("russian.lng", std::ios::binary | std::ios::trunc) << "This is no language file";

  testing::internal::CaptureStderr();
  RefreshLangFile();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: Not a language file or old version (1.1)\n");
  EXPECT_EQ(Label->text(), "Nadpis");
}

}  // namespace
}  // namespace vessa::qt_test
