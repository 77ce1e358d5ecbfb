/*
 * Default Assign refuses every source, raising EConvertError that names the source and target
 * classes.
 */
#include "platform/classes/Persistent.h"

namespace vessa {

void TPersistent::Assign(const TPersistent& source) { AssignError(source); }

void TPersistent::AssignError(const TPersistent& source) const {
  throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

}  // namespace vessa
