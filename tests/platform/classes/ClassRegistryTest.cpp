/*
 * Tests the registry that creates components from a class name. Lookups ignore case, repeat
 * registration of the same class is allowed, and a different class under a taken name is refused.
 */
#include <gtest/gtest.h>

#include "platform/classes/ClassRegistry.h"

namespace vessa {
namespace {

class TRegistryWidget : public TComponent {
  VESSA_CLASS(TRegistryWidget, TComponent)

 public:
  using TComponent::TComponent;
};

namespace other {
// Another class under the same name, as a second module might declare it.
class TRegistryWidget : public TComponent {
  VESSA_CLASS(TRegistryWidget, TComponent)

 public:
  using TComponent::TComponent;
};
}  // namespace other

TEST(ClassRegistryTest, CreatesRegisteredClassesByNameWithTheirOwner) {
  RegisterComponentClass<TRegistryWidget>();
  RegisterComponentClass<TRegistryWidget>();  // again: harmless
  TComponentPtr<TComponent> owner(new TComponent(nullptr));
  // The name is matched without case, and the new component is owned by the given owner.
  TComponent* created = CreateComponent("tregistrywidget", owner.get());
  EXPECT_EQ(&created->ClassType(), &TRegistryWidget::StaticClass());
  EXPECT_EQ(created->Owner(), owner.get());
  EXPECT_EQ(FindComponentClass("TRegistryWidget")->Class, &TRegistryWidget::StaticClass());

  EXPECT_EQ(FindComponentClass("TNoSuchWidget"), nullptr);
  try {
    CreateComponent("TNoSuchWidget", owner.get());
    ADD_FAILURE() << "no error";
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchWidget not found");
  }
  EXPECT_THROW(RegisterComponentClass<other::TRegistryWidget>(), EClassRegistryError);
  // Only the one successful creation left a component with the owner. The failed create added
  // none.
  EXPECT_EQ(owner->ComponentCount(), 1);
}

}  // namespace
}  // namespace vessa
