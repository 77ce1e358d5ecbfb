#pragma once

// The class registry: component classes by name, each with its virtual constructor, so
// that a stored form can name any registered class, the application's own form classes
// included, and form storage can create it.
//
// Registration is explicit. Each module registers its classes in its start-up function
// (the controls module its controls, the application its form classes), before any form is
// read; nothing registers itself during static initialisation, so the start order of
// translation units never matters. Registering a class again is harmless.
//
//   void RegisterStandardControls() {
//     RegisterComponentClasses<TLabel, TButton, TListBox>();
//   }

#include <string_view>

#include "platform/classes/Component.h"

namespace vessa {

// The virtual constructor: creates a component of one class with `owner`, which adopts it.
// With no owner the caller owns the result (free it with Free()).
using TComponentFactory = TComponent* (*)(TComponent* owner);

// One registered class.
struct TComponentClassEntry {
  const TClass* Class = nullptr;
  TComponentFactory Create = nullptr;
};

// Registers `cls` under its class name. Registering the same class again changes nothing;
// another class of the same name (ASCII case ignored) raises EClassRegistryError.
void RegisterComponentClass(const TClass& cls, TComponentFactory factory);

// Registers T, constructed as T(owner) through TComponent::Construct.
template <class T>
void RegisterComponentClass() {
  RegisterComponentClass(T::StaticClass(), [](TComponent* owner) -> TComponent* {
    return TComponent::Construct<T>(owner);
  });
}

template <class... T>
void RegisterComponentClasses() {
  (RegisterComponentClass<T>(), ...);
}

// The registered class of that name (ASCII case ignored), or null.
const TComponentClassEntry* FindComponentClass(std::string_view className);

// Creates a component of the registered class `className` with `owner`; an unregistered
// name raises EClassNotFound ("Class <name> not found").
TComponent* CreateComponent(std::string_view className, TComponent* owner);

class EClassNotFound : public Exception {
 public:
  explicit EClassNotFound(std::string_view className);
};

// Two different classes registered under one name.
class EClassRegistryError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
