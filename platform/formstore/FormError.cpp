/*
 * Builds the message as "source:line:column: message" and keeps the source name and position for
 * callers to read separately.
 */
#include "platform/formstore/FormError.h"

namespace vessa {

EFormError::EFormError(const std::string& sourceName, TFormPosition position,
                       const std::string& message)
    : Exception(sourceName + ":" + std::to_string(position.Line) + ":" +
                std::to_string(position.Column) + ": " + message),
      FSourceName(sourceName),
      FPosition(position) {}

}  // namespace vessa
