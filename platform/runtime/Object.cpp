/*
 * Walks parent links for the is-a test and holds TObject's root class record, which has no parent.
 */
#include "platform/runtime/Object.h"

namespace vessa {

bool TClass::InheritsFrom(const TClass& ancestor) const {
  for (const TClass* c = this; c != nullptr; c = c->FParent) {
    // Classes are compared by address, since each class has exactly one record.
    if (c == &ancestor) return true;
  }
  return false;
}

const TClass& TObject::StaticClass() {
  static const TClass cls("TObject", nullptr);
  return cls;
}

}  // namespace vessa
