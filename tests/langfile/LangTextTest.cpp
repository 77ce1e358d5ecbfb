/*
 * Tests a text type that either points at zero-terminated bytes it does not own or owns a copy of
 * them, possibly with zero bytes inside.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "langfile/LangText.h"

namespace vessa {
namespace {

TEST(LangTextTest, AViewReadsToTheZeroWhereTheBytesStandAndACopyOwnsThem) {
  std::string bytes("first\0second", 12);
  const TvLangText view = TvLangText::ViewUntilZero(bytes.data());
  // The copy owns its bytes, so the change to bytes[0] shows in view but not in copy.
  const TvLangText copy = view;
  bytes[0] = 'F';
  EXPECT_EQ(view, "First");
  EXPECT_EQ(view.size(), 5u);
  EXPECT_EQ(copy, "first");
  // Offset 5 is the zero itself, so the view is empty.
  EXPECT_EQ(TvLangText::ViewUntilZero(bytes.data() + 5), "");
}

TEST(LangTextTest, AnOwnedTextKeepsZeroBytesAndMovesOut) {
  const std::string withZero("a\0b", 3);
  TvLangText owned = withZero;
  EXPECT_EQ(owned.size(), 3u);
  TvLangText moved = std::move(owned);
  EXPECT_EQ(moved, withZero);
  EXPECT_TRUE(owned.empty());  // NOLINT(bugprone-use-after-move): moved from is empty
  const std::string converted = moved;
  EXPECT_EQ(converted, withZero);
  moved = "other";
  EXPECT_EQ(moved.Bytes(), "other");
}

}  // namespace
}  // namespace vessa
