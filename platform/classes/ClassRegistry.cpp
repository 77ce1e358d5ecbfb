#include "platform/classes/ClassRegistry.h"

#include <deque>

#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// Built on first use, so registering from any start-up function is safe; a deque keeps the
// entries in place as more are added. One thread: no lock.
std::deque<TComponentClassEntry>& Registry() {
  static std::deque<TComponentClassEntry> registry;
  return registry;
}

}  // namespace

EClassNotFound::EClassNotFound(std::string_view className)
    : Exception("Class " + std::string(className) + " not found") {}

void RegisterComponentClass(const TClass& cls, TComponentFactory factory) {
  if (const TComponentClassEntry* present = FindComponentClass(cls.ClassName())) {
    if (present->Class == &cls) return;
    throw EClassRegistryError("A class named " + std::string(cls.ClassName()) +
                              " is already registered");
  }
  Registry().push_back(TComponentClassEntry{&cls, factory});
}

const TComponentClassEntry* FindComponentClass(std::string_view className) {
  for (const TComponentClassEntry& entry : Registry()) {
    if (SameText(entry.Class->ClassName(), className)) return &entry;
  }
  return nullptr;
}

TComponent* CreateComponent(std::string_view className, TComponent* owner) {
  const TComponentClassEntry* entry = FindComponentClass(className);
  if (entry == nullptr) throw EClassNotFound(className);
  return entry->Create(owner);
}

}  // namespace vessa
