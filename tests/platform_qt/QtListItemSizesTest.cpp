/*
 * Tests that TQtListItemSizes, used as a list's delegate, gives each item the same size hint as a
 * plain QStyledItemDelegate. The comparison is repeated as the list's texts, font, style, icons,
 * check boxes and wrapping change. Each row is measured with the options the view itself would
 * give its delegate. A last test checks that sizes stay right, and few are kept, when one item's
 * text keeps changing.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QProxyStyle>

#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtListItemSizes.h"

namespace vessa {
namespace {

// A style that leaves more room around an item's text than the application's.
class TWideMargins : public QProxyStyle {
 public:
  // Only the horizontal focus-frame margin is widened, to 20 pixels, and every other metric comes
  // from the base style. A kept size that ignored a change of style would then differ from Qt's
  // measure.
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_FocusFrameHMargin) return 20;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// A list whose items are measured with the options the view itself gives its delegate.
class TList : public QListWidget {
 public:
  using QListWidget::initViewItemOption;
};

class QtListItemSizesTest : public ::testing::Test {
 protected:
  QtListItemSizesTest() {
    List.setItemDelegate(Sizes);
    List.addItems({"English", "A much longer item than the others", "Українська"});
  }

  QStyleOptionViewItem Option() const {
    QStyleOptionViewItem option;
    // initViewItemOption is protected in QListWidget. TList's using-declaration makes it public,
    // so the options here are the view's own.
    List.initViewItemOption(&option);
    return option;
  }

  // Every item's size as the kept sizes give it, beside Qt's own delegate's measure.
  void ExpectQtsSizes(const char* when) {
    const QStyleOptionViewItem option = Option();
    for (int row = 0; row < List.count(); ++row) {
      const QModelIndex index = List.model()->index(row, 0);
      // Items are compared one by one with Qt's delegate for the same option and index, and the
      // row and its text are named on a mismatch.
      EXPECT_EQ(Sizes->sizeHint(option, index), QtOwn.sizeHint(option, index))
          << when << ", item " << row << ": " << index.data().toString().toStdString();
    }
  }

  TQtBackend Backend{TQtDisplay::Offscreen};
  TList List;
  TQtListItemSizes* Sizes = new TQtListItemSizes(List);  // owned by the list
  QStyledItemDelegate QtOwn;
};

TEST_F(QtListItemSizesTest, KeptSizesAreTheStylesForEveryTextFontAndStyle) {
  ExpectQtsSizes("first measure");
  // The same items are measured a second time, so sizes given back from what was kept must still
  // equal Qt's.
  ExpectQtsSizes("measured again");

  QFont larger = List.font();
  larger.setPointSize(larger.pointSize() * 2);
  List.setFont(larger);
  ExpectQtsSizes("in a larger font");
  QFont bold = larger;
  bold.setBold(true);
  List.setFont(bold);
  ExpectQtsSizes("in bold");

  List.item(0)->setText("Русский");
  List.item(1)->setText("A");
  ExpectQtsSizes("with new texts");
  List.item(0)->setText("English");
  List.setFont(QFont());
  ExpectQtsSizes("back to the first texts and font");

  TWideMargins wide;
  List.setStyle(&wide);
  ExpectQtsSizes("in a style of wider margins");
  // Resetting to nullptr returns the list to the application's style before the local style object
  // wide is destroyed at the end of the test.
  List.setStyle(nullptr);
}

TEST_F(QtListItemSizesTest, ItemsShowingMoreThanATextAreMeasuredAsQtMeasuresThem) {
  ExpectQtsSizes("plain");
  QPixmap picture(40, 40);
  picture.fill(Qt::red);
  List.item(0)->setIcon(QIcon(picture));
  List.item(1)->setCheckState(Qt::Checked);
  // An icon, a check state and an item's own size hint each change what Qt's delegate measures
  // beyond the text.
  List.item(2)->setSizeHint(QSize(300, 50));
  ExpectQtsSizes("with an icon, a check box and a size of its own");
  List.setWordWrap(true);
  ExpectQtsSizes("wrapped");
}

TEST_F(QtListItemSizesTest, AListThatShowsEverChangingTextsKeepsFewOfThem) {
  const QStyleOptionViewItem option = Option();
  const QModelIndex index = List.model()->index(0, 0);
  // Ten thousand different texts go through one item, and each size is checked at once. Kept must
  // then be at most 64, so the sizes of texts that are no longer shown do not all stay stored.
  for (int i = 0; i < 10'000; ++i) {
    List.item(0)->setText(QString::number(i));
    ASSERT_EQ(Sizes->sizeHint(option, index), QtOwn.sizeHint(option, index)) << i;
  }
  EXPECT_LE(Sizes->Kept(), 64);
}

}  // namespace
}  // namespace vessa
