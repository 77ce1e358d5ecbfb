/*
 * Tests the form resource registry: nothing is found before registering, lookup ignores letter
 * case, and registering a class again rewrites its existing entry.
 */
#include <gtest/gtest.h>

#include "platform/formstore/FormResources.h"

namespace vessa {
namespace {

TEST(FormResourcesTest, FindsByClassNameAndReplacesOnReregistration) {
  EXPECT_EQ(FindFormResource("TResourceTestForm"), nullptr);
  RegisterFormResource("TResourceTestForm", "object A: TResourceTestForm\nend\n", "a.vfm");
  const TFormResource* found = FindFormResource("tresourcetestform");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->SourceName, "a.vfm");
  RegisterFormResource("TResourceTestForm", "changed", "b.vfm");
  // The same pointer as before shows the entry was updated in place rather than replaced.
  EXPECT_EQ(FindFormResource("TResourceTestForm"), found);
  EXPECT_EQ(found->Text, "changed");
}

}  // namespace
}  // namespace vessa
