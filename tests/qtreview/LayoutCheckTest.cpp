/*
 * Tests LayoutProblems and CheckWindow on windows switched to Russian. Each shown text is measured
 * against the room its widget gives it, and shown texts that the language file lacks are reported
 * as leftovers. TFixedWindow builds plain Qt widgets at fixed places. Each test writes a Russian
 * file with WriteLang, attaches a TvQtLocaliser, shows the window and then switches the language
 * before checking. Found and ProblemAt turn the results into a set and look one up by path. The
 * last test does the same for a framework form shown by the Qt backend.
 */
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <set>
#include <tuple>

#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/controls/Application.h"
#include "platform/controls/Label.h"
#include "platform/formstore/FormReader.h"
#include "qtreview/LayoutCheck.h"
#include "qtwidgets/QtLocaliser.h"
#include "tests/qtwidgets/QtTestSupport.h"

namespace vessa::qt_test {
namespace {

using TFound = std::tuple<TLayoutProblemKind, std::string, std::string>;  // kind, path, text

// Every problem must be in Russian, the only language switched to here. The set makes the
// comparison ignore order.
std::set<TFound> Found(const std::vector<TLayoutProblem>& problems) {
  std::set<TFound> found;
  for (const TLayoutProblem& problem : problems) {
    EXPECT_EQ(problem.Language, "russian") << problem.Path;
    found.emplace(problem.Kind, problem.Path, problem.Text);
  }
  return found;
}

const TLayoutProblem& ProblemAt(const std::vector<TLayoutProblem>& problems,
                                std::string_view path) {
  // The first problem with the path is returned. If there is none, the function throws, and gtest
  // reports that as a failure of the test.
  for (const TLayoutProblem& problem : problems) {
    if (problem.Path == path) return problem;
  }
  throw std::runtime_error("no problem at " + std::string(path));
}

// A window of widgets at fixed places, one of each kind of room, some too small for their
// Russian texts.
struct TFixedWindow {
  TFixedWindow() {
    Window->setObjectName("Fixed");
    // At 420 pixels high the window holds the box, which starts at y 300 and is 100 high.
    Window->resize(400, 420);
    // At 40 pixels, narrow is too small for its Russian text, while roomy has 380 pixels for Да.
    Narrow = Add<QLabel>("narrow", QRect(10, 10, 40, 20));
    Add<QLabel>("roomy", QRect(10, 40, 380, 20));
    // wrapped is 120 wide and one line high, so its long text can only fit by taking more lines.
    auto* wrapped = Add<QLabel>("wrapped", QRect(10, 70, 120, 20));
    wrapped->setWordWrap(true);
    Add<QPushButton>("button", QRect(10, 100, 50, 24));
    Combo = Add<QComboBox>("combo", QRect(10, 130, 110, 24));
    Combo->addItems({"One", "Two"});
    // missing keeps an English text that has no entry in the Russian file, so it becomes the
    // leftover. hidden is the same, but because it is hidden it is not expected among the
    // problems.
    Add<QLabel>("missing", QRect(10, 160, 300, 20))->setText("Left in English");
    auto* hidden = Add<QLabel>("hidden", QRect(10, 190, 300, 20));
    hidden->setText("Hidden and left");
    hidden->hide();
    // With scroll buttons off and eliding on the right, a tab text wider than the 90-pixel widget
    // is cut instead of scrolled.
    auto* tabs = Add<QTabWidget>("tabs", QRect(10, 220, 90, 70));
    auto* page = new QWidget;
    page->setObjectName("page");
    tabs->addTab(page, "Page");
    tabs->tabBar()->setUsesScrollButtons(false);
    tabs->tabBar()->setElideMode(Qt::ElideRight);
    // A label grown under the button beside it, in a box that cuts off its other label.
    auto* box = Add<QWidget>("box", QRect(10, 300, 240, 100));
    auto* covered = new QLabel(box);
    covered->setObjectName("covered");
    // covered is 200 wide, but the button beside it starts at x 60, so 60 pixels show. cut starts
    // at x 170 in a box 240 wide, leaving 70 pixels. These are the Available widths checked later.
    covered->setGeometry(0, 0, 200, 20);
    auto* beside = new QPushButton("OK", box);
    beside->setObjectName("beside");
    beside->setGeometry(60, 0, 60, 20);
    auto* cut = new QLabel(box);
    cut->setObjectName("cut");
    cut->setGeometry(170, 40, 200, 20);
    // A dialog of the window is checked as a window of its own.
    auto* dialog = new QWidget(Window.get(), Qt::Dialog);
    dialog->setObjectName("Dialog");
    auto* inDialog = new QLabel("Not the window's own text at all", dialog);
    inDialog->setObjectName("inDialog");
    // At 10 by 10 the label is too small for a text the file lacks, yet none of its problems are
    // expected among those of Fixed.
    inDialog->setGeometry(0, 0, 10, 10);
  }

  template <class W>
  W* Add(const char* name, const QRect& geometry) {
    // Each widget is a child of Window, and Qt deletes it along with Window.
    auto* widget = new W(Window.get());
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
  }

  std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
  QLabel* Narrow;
  QComboBox* Combo;
};

class LayoutCheckTest : public QtLocaliserFixture {};

TEST_F(LayoutCheckTest, QtWindowReportsEveryClippedTextAndTheShownTextsTheFileLacks) {
  const std::string longItem = "Очень длинный пункт списка";
  WriteLang("russian", {{"Fixed", "narrow.text", "Очень длинная надпись"},
                        {"Fixed", "roomy.text", "Да"},
                        {"Fixed", "wrapped.text", "Надпись, которая не уместится в одну строку"},
                        {"Fixed", "button.text", "Применить изменения"},
                        {"Fixed", "combo.Item0.text", "Один"},
                        {"Fixed", "combo.Item1.text", longItem},
                        {"Fixed", "page.tabText", "Страница настроек"},
                        {"Fixed", "covered.text", "Закрытая надпись"},
                        {"Fixed", "beside.text", "ОК"},
                        {"Fixed", "cut.text", "Обрезанная надпись"}});
  TFixedWindow fixed;
  new TvQtLocaliser(*fixed.Window);
  // WA_DontShowOnScreen lets the window count as shown, with its geometry and visibility, without
  // appearing on screen.
  fixed.Window->setAttribute(Qt::WA_DontShowOnScreen);
  fixed.Window->show();
  fixed.Window->findChild<QWidget*>("Dialog")->show();
  SetLanguage("russian");

  const std::vector<TLayoutProblem> problems = LayoutProblems(*fixed.Window);

  using enum TLayoutProblemKind;
  // roomy, the first combo item and beside fit their texts and are not reported.
  EXPECT_EQ(Found(problems),
            (std::set<TFound>{
                {Clipped, "narrow.text", "Очень длинная надпись"},
                {Clipped, "wrapped.text", "Надпись, которая не уместится в одну строку"},
                {Clipped, "button.text", "Применить изменения"},
                {Clipped, "combo.Item1.text", longItem},
                {Clipped, "page.tabText", "Страница настроек"},
                {Clipped, "covered.text", "Закрытая надпись"},
                {Clipped, "cut.text", "Обрезанная надпись"},
                {Leftover, "missing.text", "Left in English"},
            }));
  EXPECT_EQ(ProblemAt(problems, "covered.text").Available.width(), 60) << "up to the button";
  EXPECT_EQ(ProblemAt(problems, "cut.text").Available.width(), 70) << "up to the box's edge";
  const TLayoutProblem& narrow = ProblemAt(problems, "narrow.text");
  EXPECT_EQ(narrow.Window, "Fixed");
  // Needed is the text's size by the label's font metrics, where flags 0 means a single line
  // without wrapping.
  EXPECT_EQ(narrow.Needed, QFontMetrics(fixed.Narrow->font()).size(0, fixed.Narrow->text()));
  EXPECT_EQ(narrow.Available.width(), 40);
  EXPECT_EQ(narrow.Rect, QRect(10, 10, 40, 20));
  const TLayoutProblem& wrapped = ProblemAt(problems, "wrapped.text");
  EXPECT_LE(wrapped.Needed.width(), 120) << "a wrapped text needs more lines, not more width";
  EXPECT_GT(wrapped.Needed.height(), wrapped.Available.height());
  EXPECT_EQ(ProblemAt(problems, "missing.text").Rect, QRect(10, 160, 300, 20));

  // Room enough for every text: only the leftover stays.
  for (QWidget* widget : fixed.Window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (widget->isWindow() || widget->objectName() == "box") continue;
    widget->resize(380, widget->objectName() == "wrapped" ? 60 : widget->height());
  }
  // beside moves to x 200, so covered has room up to it, and cut moves to the box's left edge,
  // where its 200 pixels fit in 240.
  fixed.Window->findChild<QWidget*>("beside")->setGeometry(200, 0, 40, 20);
  fixed.Window->findChild<QWidget*>("cut")->move(0, 40);
  EXPECT_EQ(Found(LayoutProblems(*fixed.Window)),
            (std::set<TFound>{{Leftover, "missing.text", "Left in English"}}));
}

// The file was written before items were keyed one by one: it holds the combo box's items
// as one text, which the localiser still reads, so they are no leftovers.
TEST_F(LayoutCheckTest, EveryKeyedTextHasTheRectangleItShowsIn) {
  WriteLang("russian",
            {{"Fixed", "narrow.text", "Имя"}, {"Fixed", "combo.Items.Text", "Один\r\nДва\r\n"}});
  TFixedWindow fixed;
  new TvQtLocaliser(*fixed.Window);
  fixed.Window->setAttribute(Qt::WA_DontShowOnScreen);
  fixed.Window->show();
  SetLanguage("russian");

  // CheckWindow gives the window's name, each keyed text with its rectangle, and the problems
  // found.
  const TWindowCheck check = CheckWindow(*fixed.Window);

  EXPECT_EQ(check.Window, "Fixed");
  std::map<std::string, QRect> rects;
  for (const TWindowText& text : check.Texts) rects[text.Path] = text.Rect;
  EXPECT_EQ(rects["narrow.text"], QRect(10, 10, 40, 20));
  // The second item's rectangle must lie within the combo box's own rectangle.
  EXPECT_TRUE(QRect(10, 130, 110, 24).contains(rects["combo.Item1.text"]));
  for (const TLayoutProblem& problem : check.Problems) {
    // No combo path may be reported, although the file holds the items only as one text.
    EXPECT_FALSE(problem.Path.starts_with("combo.")) << problem.Path;
  }
  EXPECT_TRUE(rects["hidden.text"].isNull()) << "a hidden label shows nowhere";
}

// A framework form with a localiser, shown by the Qt backend.
constexpr const char* kFormText = R"(object CheckForm: TForm
  Caption = "Check"
  Width = 300
  Height = 120
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 17
    AutoSize = False
    Caption = "&Name"
  end
  object Label2: TLabel
    Left = 8
    Top = 40
    Caption = "Only in English"
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)";

class FormLayoutCheckTest : public QtLocaliserFixture {
 protected:
  // The backend is declared before the framework scope that uses it, so it is built first and
  // destroyed last.
  TQtBackend FBackend{TQtDisplay::Offscreen};
  TFrameworkScope FFramework{&FBackend};
};

TEST_F(FormLayoutCheckTest, FormLabelTooNarrowForItsRussianTextAndATextTheFileLacks) {
  // Only the caption and Label1 are filed, so Label2's English caption becomes the leftover.
  WriteLang("russian", {{"CheckForm", "Caption", "Проверка"},
                        {"CheckForm", "Label1.Caption", "&Имя и фамилия"}});
  TForm* form = Application().CreateForm(TForm::StaticClass());
  ReadForm(*form, kFormText, "check.vfm");
  form->Show();
  SetLanguage("russian");

  TQtFormWindow& window = *FBackend.WindowOf(*form);
  const std::vector<TLayoutProblem> problems = LayoutProblems(window);

  using enum TLayoutProblemKind;
  // The clipped text is compared with what the Qt label shows, while Needed below is measured on
  // the text without its & mark.
  auto* label =
      qobject_cast<QLabel*>(FBackend.WidgetOf(*As<TLabel>(form->FindComponent("Label1"))));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(Found(problems),
            (std::set<TFound>{{Clipped, "Label1.Caption", label->text().toStdString()},
                              {Leftover, "Label2.Caption", "Only in English"}}));
  const TLayoutProblem& clipped = ProblemAt(problems, "Label1.Caption");
  EXPECT_EQ(clipped.Window, "CheckForm");
  EXPECT_EQ(clipped.Needed, QFontMetrics(label->font()).size(0, "Имя и фамилия"));
  // Available is the label's fixed 40 by 17 from the form text, since AutoSize is off.
  EXPECT_EQ(clipped.Available, QSize(40, 17));
  // Rect is in the window's coordinates: the label's origin mapped into the window, with the
  // label's size.
  EXPECT_EQ(clipped.Rect, QRect(label->mapTo(&window, QPoint(0, 0)), QSize(40, 17)));
}

}  // namespace
}  // namespace vessa::qt_test
