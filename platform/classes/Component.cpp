#include "platform/classes/Component.h"

#include <algorithm>
#include <iterator>

#include "platform/runtime/Text.h"

namespace vessa {

namespace {

bool IsIdentifier(std::string_view name) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || !letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

// The key of a name in an owner's index: names compare with ASCII case ignored.
std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

VESSA_PUBLISHED(TComponent, Property("Name", &Self::Name, &Self::SetName))

TComponent::TComponent(TComponent* owner) {
  if (owner == nullptr) return;
  if (owner->IsDesigning()) FComponentState.Include(TComponentStateFlag::Designing);
  owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::Free() {
  BeforeDestruction();
  Destroying();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
  // What it owns goes while this component is still whole, so a component's destructor may
  // reach its owner and parent safely.
  DestroyComponents();
  delete this;
}

void TComponent::SetName(std::string name) {
  if (name == FName) return;
  if (!name.empty() && !IsIdentifier(name)) {
    throw EComponentError("'" + name + "' is not a valid component name");
  }
  if (FOwner != nullptr && !name.empty()) {
    const TComponent* other = FOwner->FindComponent(name);
    if (other != nullptr && other != this) {
      throw EComponentError("A component named " + name + " already exists");
    }
  }
  if (FOwner != nullptr) FOwner->UnindexName(this);
  FName = std::move(name);
  if (FOwner != nullptr) FOwner->IndexName(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw EListError();
  return FComponents[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto found = FNames.find(NameKey(name));
  return found != FNames.end() ? found->second.First : nullptr;
}

void TComponent::SetDesigning(bool on, bool deep) {
  SetState(TComponentStateFlag::Designing, on);
  if (!deep) return;
  for (TComponent* component : FComponents) component->SetDesigning(on, true);
}

void TComponent::Loaded() { SetState(TComponentStateFlag::Loading, false); }

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Index loop: a handler may not add or remove components, but must not see a stale end.
  for (std::size_t i = 0; i < FNotified.size(); ++i) {
    FNotified[i]->Notification(component, operation);
  }
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
  const bool wasWanting = WantsNotifications();
  FComponents.push_back(component);
  component->FOwner = this;
  IndexName(component);
  if (component->WantsNotifications()) FNotified.push_back(component);
  if (!wasWanting && FOwner != nullptr) FOwner->AddNotified(this);
  Notification(component, TOperation::Insert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, TOperation::Remove);
  Detach(component);
}

void TComponent::DestroyComponents() {
  // The owner is going as a whole: its components are freed without removal notices.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    Detach(last);
    last->Free();
  }
}

void TComponent::Destroying() {
  if (IsDestroying()) return;
  FComponentState.Include(TComponentStateFlag::Destroying);
  for (TComponent* component : FComponents) component->Destroying();
}

void TComponent::SetState(TComponentStateFlag flag, bool on) {
  if (on) {
    FComponentState.Include(flag);
  } else {
    FComponentState.Exclude(flag);
  }
}

void TComponent::Detach(TComponent* component) {
  // From the end: components mostly go in the reverse order of their creation.
  const auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
  if (it != FComponents.rend()) {
    UnindexName(component);
    if (component->WantsNotifications()) RemoveNotified(component);
    FComponents.erase(std::next(it).base());
    if (!WantsNotifications() && FOwner != nullptr) FOwner->RemoveNotified(this);
  }
  component->FOwner = nullptr;
}

void TComponent::SetOnlyPassesNotificationsOn() {
  FOnlyPassesNotificationsOn = true;
  if (!WantsNotifications() && FOwner != nullptr) FOwner->RemoveNotified(this);
}

void TComponent::AddNotified(TComponent* component) {
  // Before the next component that is told, keeping the order of FComponents.
  const auto self = std::find(FComponents.begin(), FComponents.end(), component);
  if (self == FComponents.end()) return;
  const auto next = std::find_if(std::next(self), FComponents.end(), [](const TComponent* other) {
    return other->WantsNotifications();
  });
  FNotified.insert(next == FComponents.end() ? FNotified.end()
                                             : std::find(FNotified.begin(), FNotified.end(), *next),
                   component);
}

void TComponent::RemoveNotified(const TComponent* component) {
  // From the end: the component just constructed, or the last of a form being destroyed.
  const auto it = std::find(FNotified.rbegin(), FNotified.rend(), component);
  if (it != FNotified.rend()) FNotified.erase(std::next(it).base());
}

void TComponent::IndexName(TComponent* component) {
  if (component->FName.empty()) return;
  TNamed& named = FNames[NameKey(component->FName)];
  // A component joins at the end of the creation order, or is renamed to a free name.
  if (named.First == nullptr) named.First = component;
  ++named.Count;
}

void TComponent::UnindexName(const TComponent* component) {
  if (component->FName.empty()) return;
  const auto found = FNames.find(NameKey(component->FName));
  if (found == FNames.end()) return;
  TNamed& named = found->second;
  if (--named.Count == 0) {
    FNames.erase(found);
    return;
  }
  if (named.First != component) return;
  // Another component has the name too: the next of that name in creation order is found.
  named.First = *std::find_if(FComponents.begin(), FComponents.end(), [&](TComponent* other) {
    return other != component && SameText(other->FName, component->FName);
  });
}

}  // namespace vessa
