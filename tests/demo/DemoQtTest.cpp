/*
 * Runs the demo under the Qt backend rendering off screen: triggering the Russian menu action is
 * checked against the real Qt label, window title, actions and label font using strings from the
 * built russian.lng. Screenshots are then written and reloaded as images. This test builds its own
 * TQtBackend and TDemoApplication; the fixture supplies only the working directory with the
 * language copies.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <filesystem>

#include "demo/DemoScreenshots.h"
#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "tests/demo/DemoFixture.h"

namespace vessa::demo_test {
namespace {

// The program's own logic in Qt windows, rendered off the screen.
class DemoQtTest : public DemoFixture {};

// Looks the text up by component and property path; a missing path yields "<missing>", so the
// comparison fails readably instead of indexing the table with -1.
std::string TextOf(TvLangFile& file, std::string_view comp, std::string_view path) {
  const int position = file.FindPropIdent(comp, path);
  return position < 0 ? "<missing>" : file.Idents(position).Str;
}

TEST_F(DemoQtTest, RussianFromTheMenuBarChangesTheWidgetsAndTheScreenshotsAreWritten) {
  CopyLanguages();
  TQtBackend backend(TQtDisplay::Offscreen);
  TDemoApplication demo(&backend);
  demo.CreateForms();
  Form1->Show();
  QAction* english = backend.ActionOf(*Form1->miEnglish);
  QAction* russian = backend.ActionOf(*Form1->miRussian);
  ASSERT_NE(english, nullptr);
  ASSERT_NE(russian, nullptr);
  EXPECT_TRUE(english->isChecked());

  // The checks follow at once, with no message loop run in between.
  russian->trigger();

  const auto file = ReadBuiltLangFile("russian");
  auto* label = qobject_cast<QLabel*>(backend.WidgetOf(*Form1->Label1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), TextOf(*file, "Form1", "Label1.Caption"));
  EXPECT_EQ(backend.WindowOf(*Form1)->windowTitle().toStdString(),
            TextOf(*file, "Form1", "Caption"));
  EXPECT_EQ(russian->text().toStdString(), TextOf(*file, "Form1", "miRussian.Caption"));
  EXPECT_TRUE(russian->isChecked());
  EXPECT_FALSE(english->isChecked());
  const QFontInfo font(label->font());
  // The expected font values match those the headless test reads for Label1 after switching to
  // Russian.
  EXPECT_EQ(font.family().toStdString(), "DejaVu Serif");
  EXPECT_EQ(font.pointSize(), 12);
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.bold());

  const std::string directory = std::string(VESSA_ARTIFACTS_DIR) + "/demo";
  const std::vector<std::string> written = SaveDemoScreenshots(backend, directory);
  // Each written path must then load as a non-null image wider than 290 pixels.
  ASSERT_EQ(written.size(), 6u);
  for (const std::string& path : written) {
    const QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull()) << path;
    EXPECT_GT(image.width(), 290) << path;
  }
  EXPECT_TRUE(std::filesystem::exists(directory + "/AboutBox-ukrainian.png"));
  // The last pictures leave the program in Ukrainian, with the label's font following.
  const QFontInfo ukrainian(label->font());
  EXPECT_EQ(ukrainian.family().toStdString(), "Liberation Sans");
  EXPECT_TRUE(ukrainian.bold());
}

}  // namespace
}  // namespace vessa::demo_test
