/*
 * Checks the layout report, which is on only when the environment variable names a file. Once
 * started, it writes one JSON line per problem it finds in the shown windows after each language
 * switch, and only after the event loop has run. The fixture reads that file back line by line. It
 * removes the variable when each test ends.
 */
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "qtreview/LayoutReport.h"
#include "qtwidgets/QtLocaliser.h"
#include "tests/qtwidgets/QtTestSupport.h"

namespace vessa::qt_test {
namespace {

class LayoutReportTest : public QtLocaliserFixture {
 protected:
  // Later tests in the same process must start without the variable, or StartLayoutReport would
  // register a report for them too.
  ~LayoutReportTest() override { unsetenv(kLayoutReportVariable); }

  // Returns an empty list while the file does not yet exist. Empty lines, such as the one after a
  // trailing newline, are skipped.
  std::vector<QJsonObject> ReportLines() const {
    QFile file(QString::fromStdString(FReport));
    std::vector<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (!line.isEmpty()) lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
  }

  // Resolved when the fixture is built, after the base fixture's members exist, so the test and
  // the report share one fixed path.
  std::string FReport = std::filesystem::absolute("layout.jsonl").string();
};

TEST_F(LayoutReportTest, EverySwitchAddsTheShownWindowsProblemsOnceTheEventLoopRuns) {
  // The Russian text cannot fit the 40 by 20 label set below, while the English one does.
  WriteLang("russian", {{"Shown", "label.text", "Очень длинная надпись"}});
  WriteLang("english", {{"Shown", "label.text", "Name"}});
  setenv(kLayoutReportVariable, FReport.c_str(), 1);
  StartLayoutReport();
  StartLayoutReport();  // a second start adds no second report
  auto window = std::make_unique<QWidget>();
  window->setObjectName("Shown");
  window->resize(200, 100);
  auto* label = new QLabel(window.get());
  label->setObjectName("label");
  label->setGeometry(10, 10, 40, 20);
  new TvQtLocaliser(*window);
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->show();
  QCoreApplication::processEvents();

  SetLanguage("russian");
  // The Russian switch has happened but the loop has not yet turned, so the file must still be
  // missing or empty.
  EXPECT_TRUE(ReportLines().empty()) << "written once the switch is over, not within it";
  QCoreApplication::processEvents();
  SetLanguage("english");
  QCoreApplication::processEvents();

  const std::vector<QJsonObject> lines = ReportLines();
  // The English switch found nothing, so the one line left is Russian's clipped label.
  ASSERT_EQ(lines.size(), 1u) << "English fits";
  const QJsonObject& line = lines[0];
  EXPECT_EQ(line["kind"].toString(), "clipped");
  EXPECT_EQ(line["window"].toString(), "Shown");
  EXPECT_EQ(line["path"].toString(), "label.text");
  EXPECT_EQ(line["language"].toString(), "russian");
  EXPECT_EQ(line["text"].toString(), "Очень длинная надпись");
  // The rect is the label's geometry and the available size is its 40 by 20. The needed width must
  // go past those 40 pixels.
  EXPECT_EQ(line["rect"].toArray(), (QJsonArray{10, 10, 40, 20}));
  EXPECT_EQ(line["available"].toArray(), (QJsonArray{40, 20}));
  EXPECT_GT(line["needed"].toArray()[0].toInt(), 40);
}

// StartLayoutReport adds nothing to Instances when the variable is absent.
TEST_F(LayoutReportTest, WithoutTheVariableNothingIsRegistered) {
  unsetenv(kLayoutReportVariable);
  const std::size_t before = Instances->size();
  StartLayoutReport();
  EXPECT_EQ(Instances->size(), before);
}

}  // namespace
}  // namespace vessa::qt_test
