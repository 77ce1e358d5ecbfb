/*
 * Implements the test components' behaviour and publishes their properties, methods and fields to
 * the class registry. A node links itself into its parent's child list when given a parent. It
 * reports those children to whoever walks the tree and unlinks them on removal notices. The probe
 * records the loading and writing states that its setter and stored test see, and either of them
 * can be made to throw. Tests call RegisterTestComponents first, so the registry knows these
 * classes by name.
 */
#include "tests/platform/formstore/TestComponents.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"

namespace vessa::formstore_test {

void TFsNode::SetParentComponent(TComponent* parent) {
  // As raises for a parent that is not a node and passes null through, so a null parent only
  // clears the link.
  FParent = As<TFsNode>(parent);
  if (FParent != nullptr) FParent->FChildren.push_back(this);
}

// Children are reported in the order they were attached.
void TFsNode::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const {
  for (TFsNode* child : FChildren) proc(child);
}

// Every insertion is recorded. On removal the component is dropped both as parent and from the
// child list, so the node keeps no pointer to it. The notice then goes on to the base class.
void TFsNode::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::Insert) InsertsHeard.push_back(component);
  if (operation == TOperation::Remove) {
    if (component == FParent) FParent = nullptr;
    std::erase(FChildren, component);
  }
  TComponent::Notification(component, operation);
}

void TFsInner::SetValue(std::string value) {
  // The check comes before the assignment, so a failed set leaves the previous value in place.
  if (value == "bad") throw Exception("Bad value");
  FValue = std::move(value);
}

void TFsProbe::SetValue(std::string value) {
  // The states are captured before the possible throw, so the flags are set even when the setter
  // fails.
  SetterSawLoading = IsLoading();
  SetterSawRootLoading = Owner() != nullptr && Owner()->IsLoading();
  if (value == "bad") throw Exception("Bad value");
  FValue = std::move(value);
}

bool TFsProbe::IsValueStored() const {
  // The stored test is const, so the recording flags are written through a cast. Recording happens
  // before the throw, so a failing test still leaves them set.
  auto* self = const_cast<TFsProbe*>(this);
  self->StoredSawWriting = IsWriting();
  self->StoredSawRootWriting = Owner() != nullptr && Owner()->IsWriting();
  if (FailStoredTest) throw Exception("Cannot save");
  return true;
}

void TFsProbe::Loaded() {
  // The base handler runs first, then the call is counted.
  TFsNode::Loaded();
  ++LoadedCalls;
}

void TFsForm::Notification(TComponent* component, TOperation operation) {
  // Clears the menu pointer when that menu is removed, then lets the node unlink it as well.
  if (operation == TOperation::Remove && component == FMenu) FMenu = nullptr;
  TFsNode::Notification(component, operation);
}

void RegisterTestComponents() {
  // Lists the six component classes. TFsColumn and TFsInner derive from TCollectionItem and
  // TPersistent and are not listed here.
  RegisterComponentClasses<TFsForm, TFsMenu, TFsPanel, TFsLabel, TFsList, TFsProbe>();
}

// clang-format off
VESSA_PUBLISHED(TFsNode, Property("Caption", &Self::Caption, &Self::SetCaption))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFsLabel,
  Property("Font", &Self::Font),
  Property("Items", &Self::Items, &Self::SetItems),
  Property("Data", &Self::Data, &Self::SetData),
  Property("Visible", &Self::Visible, &Self::SetVisible).DefaultValue(true),
  Property("Count", &Self::Count))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFsColumn,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Width", &Self::Width, &Self::SetWidth),
  Property("Menu", &Self::Menu, &Self::SetMenu))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFsList, Property("Columns", &Self::Columns))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFsInner, Property("Value", &Self::Value, &Self::SetValue))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFsProbe,
  Property("Value", &Self::Value, &Self::SetValue).Stored(&Self::IsValueStored),
  Property("Inner", &Self::Inner))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFsForm,
  Property("Color", &Self::Color, &Self::SetColor),
  Property("Tag", &Self::Tag, &Self::SetTag),
  Property("Version", &Self::Version),
  Property("Font", &Self::Font),
  Property("Menu", &Self::Menu, &Self::SetMenu),
  Property("OnClose", &Self::OnClose, &Self::SetOnClose),
  Method("FormClose", &Self::FormClose),
  Method("Unfitting", &Self::Unfitting),
  Field("Label1", &Self::Label1),
  Field("Panel1", &Self::Panel1))
// clang-format on

}  // namespace vessa::formstore_test
