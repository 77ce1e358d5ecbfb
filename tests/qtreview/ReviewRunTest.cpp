/*
 * Checks the review run over the language files in one directory. RunReview switches the given
 * windows through each language, records a picture and problems per language, then sets back the
 * earlier language and visibility. WriteReviewPages turns that result into a JSON report and one
 * HTML page per language. RunReviewCommand returns 1 when a language that is not pseudo has
 * problems, and 0 otherwise. The fixture builds a 240 by 80 window holding a 60 pixel wide label
 * and a 200 pixel wide one.
 */
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <filesystem>
#include <map>
#include <memory>

#include "qtreview/ReviewCommand.h"
#include "qtreview/ReviewPages.h"
#include "qtreview/ReviewRun.h"
#include "qtwidgets/QtLocaliser.h"
#include "tests/qtwidgets/QtTestSupport.h"

namespace vessa::qt_test {
namespace {

class ReviewRunTest : public QtLocaliserFixture {
 protected:
  // The "Name" label is 60 by 20 at (10, 10), too narrow for the Russian text. The "other" label
  // is wide enough for any of the texts.
  ReviewRunTest() {
    std::filesystem::create_directory(FReview);
    Window->setObjectName("Review");
    Window->resize(240, 80);
    Label = new QLabel("Name", Window.get());
    Label->setObjectName("label");
    Label->setGeometry(10, 10, 60, 20);
    auto* other = new QLabel("Other", Window.get());
    other->setObjectName("other");
    other->setGeometry(10, 40, 200, 20);
  }

  // English fits; Russian is too long for the label and lacks the other label's text; the
  // pseudo language is longer still.
  void WriteLanguages() {
    // WriteLang writes into the working directory, so the working directory moves into the review
    // directory for the writes and then moves back.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(FReview);
    WriteLang("english", {{"Review", "label.text", "Name"}, {"Review", "other.text", "Other"}});
    WriteLang("russian", {{"Review", "label.text", "Фамилия и имя"}});
    WriteLang("pseudo", {{"Review", "label.text", "\u27e6\u00d1\u00e5\u0271\u00e9~~\u27e7"},
                         {"Review", "other.text", "\u27e6\u00d6\u0163\u0125\u00e9\u0155~~\u27e7"}});
    std::filesystem::current_path(here);
  }

  // Uses EXPECT rather than ASSERT, so a missing file returns an empty object and the checks after
  // it fail instead of the test stopping here.
  QJsonObject ReadJson(const std::string& name) const {
    QFile file(QString::fromStdString((FReview / name).string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
  }

  std::filesystem::path FReview = std::filesystem::absolute("review");
  std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
  QLabel* Label;
};

TEST_F(ReviewRunTest, EveryLanguageGetsOutlinedPicturesAPageAndItsProblemsInTheReport) {
  WriteLanguages();
  new TvQtLocaliser(*Window);
  // Kept so the check below can tell that the run restored it.
  const std::string previous = CurLangName;

  // The window is never shown, so the run must show it to take pictures and hide it again.
  const TReview review = RunReview(FReview.string(), {Window.get()});
  WriteReviewPages(review, FReview.string());

  EXPECT_EQ(CurLangName, previous) << "the language of before is set again";
  EXPECT_TRUE(Window->isHidden()) << "a hidden window is hidden again";
  // The test expects the three languages in this order, with only the middle one marked pseudo.
  ASSERT_EQ(review.Languages.size(), 3u);
  EXPECT_EQ(review.Languages[0].Language, "english");
  EXPECT_EQ(review.Languages[1].Language, "pseudo");
  EXPECT_TRUE(review.Languages[1].Pseudo);
  EXPECT_FALSE(review.Languages[2].Pseudo);
  // Only the non-pseudo languages count. Russian has its clipped label, and a leftover because its
  // file lacks the other label's text.
  EXPECT_EQ(review.RealProblemCount(), 2u) << "Russian: one clipped text, one leftover";

  const QJsonObject json = ReadJson(kReviewJsonName);
  // Index 2 is Russian and window 0 is "Review", the only window.
  const QJsonObject russian =
      json["languages"].toArray()[2].toObject()["windows"].toArray()[0].toObject();
  EXPECT_EQ(russian["picture"].toString(), "russian/Review.png");
  const QJsonArray problems = russian["problems"].toArray();
  ASSERT_EQ(problems.size(), 2);
  EXPECT_EQ(problems[0].toObject()["kind"].toString(), "clipped");
  EXPECT_EQ(problems[0].toObject()["path"].toString(), "label.text");
  // The rect is the label's geometry, 10, 10, 60, 20.
  EXPECT_EQ(problems[0].toObject()["rect"].toArray(), (QJsonArray{10, 10, 60, 20}));
  EXPECT_EQ(problems[1].toObject()["kind"].toString(), "leftover");
  EXPECT_EQ(problems[1].toObject()["path"].toString(), "other.text");
  // Entries are keyed by window name and path joined with "|", so a key reads "Review|label.text".
  std::map<QString, QJsonObject> texts;
  for (const QJsonValue& text : russian["texts"].toArray()) {
    texts[text.toObject()["key"].toString()] = text.toObject();
  }
  EXPECT_EQ(texts["Review|label.text"]["rect"].toArray(), (QJsonArray{10, 10, 60, 20}));
  EXPECT_EQ(texts["Review|label.text"]["text"].toString(), "Фамилия и имя");

  // The clipped text is outlined in red just outside its rectangle; English has no outline.
  const QImage picture(QString::fromStdString((FReview / "russian/Review.png").string()));
  ASSERT_FALSE(picture.isNull());
  // (9, 20) is one column left of the label's x of 10, halfway down its 10 to 30 height, so it
  // lies on the outline.
  EXPECT_EQ(picture.pixelColor(9, 20), QColor(220, 0, 0));
  const QImage english(QString::fromStdString((FReview / "english/Review.png").string()));
  // English fits, so the same pixel must not carry the outline colour.
  EXPECT_NE(english.pixelColor(9, 20), QColor(220, 0, 0));

  QFile page(QString::fromStdString((FReview / "russian.html").string()));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  EXPECT_TRUE(html.contains("<img src=\"russian/Review.png\""));
  // The picture's region links to the anchor that the table row for the same key carries.
  EXPECT_TRUE(html.contains("href=\"#Review|label.text\"")) << "the picture links to the key";
  EXPECT_TRUE(html.contains("<tr id=\"Review|label.text\">"));
  EXPECT_TRUE(html.contains("Фамилия и имя"));
}

// Russian's problems make the command fail.
TEST_F(ReviewRunTest, TheCommandFailsOnlyOnTheRealLanguagesProblems) {
  WriteLanguages();
  new TvQtLocaliser(*Window);
  EXPECT_EQ(RunReviewCommand(FReview.string(), {Window.get()}), 1);

  // Once russian.lng is removed, only english and pseudo remain. The pseudo language's clipped
  // texts alone give 0, and the report lists two languages.
  std::filesystem::remove(FReview / "russian.lng");
  EXPECT_EQ(RunReviewCommand(FReview.string(), {Window.get()}), 0)
      << "the pseudo language's clipped texts are reported, not fatal";
  EXPECT_EQ(ReadJson(kReviewJsonName)["languages"].toArray().size(), 2);
}

}  // namespace
}  // namespace vessa::qt_test
