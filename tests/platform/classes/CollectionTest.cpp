/*
 * Tests a collection that owns items of one class, keeps each item's index and back pointer, and
 * reports additions and item changes through OnChange. TColumn counts its live instances so tests
 * can see that items are destroyed. Its Assign can be made to fail, which shows that a failed
 * collection Assign leaves the target as it was.
 */
#include <gtest/gtest.h>

#include "platform/classes/Collection.h"

namespace vessa {
namespace {

class TColumn : public TCollectionItem {
  VESSA_CLASS(TColumn, TCollectionItem)

 public:
  TColumn() { ++Live; }
  ~TColumn() override { --Live; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) {
    FCaption = std::move(caption);
    // Changed is what makes an item edit reach the collection's OnChange.
    Changed();
  }
  void Assign(const TPersistent& source) override {
    if (!Is<TColumn>(&source)) AssignError(source);
    // A source captioned "refuse" makes the copy fail partway, which the Assign test relies on.
    if (static_cast<const TColumn&>(source).FCaption == "refuse") throw Exception("refused");
    FCaption = static_cast<const TColumn&>(source).FCaption;
  }

  static inline int Live = 0;

 private:
  std::string FCaption;
};

TColumn* Column(const TCollection& collection, int index) {
  return As<TColumn>(collection.Items(index));
}

TEST(CollectionTest, OwnsItsItemsWhichKnowTheirIndex) {
  {
    TCollection columns(CollectionItemClass<TColumn>());
    int changes = 0;
    columns.SetOnChange([&] { ++changes; });
    EXPECT_EQ(&columns.ItemClass(), &TColumn::StaticClass());
    for (const char* caption : {"A", "B", "C"}) As<TColumn>(columns.Add())->SetCaption(caption);
    // Three Adds plus three SetCaption calls give 6.
    EXPECT_EQ(changes, 6);  // three additions, three item changes
    EXPECT_EQ(TColumn::Live, 3);
    EXPECT_EQ(Column(columns, 2)->Index(), 2);
    EXPECT_EQ(Column(columns, 2)->Collection(), &columns);

    // Deleting B destroys it, and C moves from index 2 to 1.
    columns.Delete(1);
    EXPECT_EQ(TColumn::Live, 2);
    EXPECT_EQ(Column(columns, 1)->Caption(), "C");
    EXPECT_EQ(Column(columns, 1)->Index(), 1);
    EXPECT_THROW(columns.Items(2), EListError);
    EXPECT_THROW(columns.Delete(-1), EListError);
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
    EXPECT_EQ(TColumn::Live, 0);
    // This item is left for the collection's destructor, which must free it as the Live check
    // after the scope shows.
    columns.Add();
  }
  EXPECT_EQ(TColumn::Live, 0);
}

TEST(CollectionTest, AssignCopiesItemsOrLeavesTheCollectionAsItWas) {
  TCollection source(CollectionItemClass<TColumn>());
  TCollection target(CollectionItemClass<TColumn>());
  As<TColumn>(source.Add())->SetCaption("A");
  As<TColumn>(source.Add())->SetCaption("B");
  As<TColumn>(target.Add())->SetCaption("old");
  target.Assign(source);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(Column(target, 1)->Caption(), "B");
  EXPECT_EQ(Column(target, 1)->Collection(), &target);

  As<TColumn>(source.Add())->SetCaption("refuse");
  // The third source item throws during copying, yet the target keeps its two earlier items.
  EXPECT_THROW(target.Assign(source), Exception);
  EXPECT_EQ(target.Count(), 2);
  // A single item is not a collection, so the collection refuses it with EConvertError.
  EXPECT_THROW(target.Assign(*source.Items(0)), EConvertError);
}

}  // namespace
}  // namespace vessa
