#pragma once

// TPersistent: an object whose published properties can be stored and assigned.

#include "platform/runtime/Object.h"

namespace vessa {

class TPersistent : public TObject {
  VESSA_CLASS(TPersistent, TObject)

 public:
  // Copies the content of `source` into this object. The base refuses with
  // "Cannot assign a <source class> to a <this class>".
  virtual void Assign(const TPersistent& source);

 protected:
  [[noreturn]] void AssignError(const TPersistent& source) const;
};

}  // namespace vessa
