#pragma once

// The error of a stored form description that cannot be read as written: bad syntax, an
// unknown class, property, value or component, a value of the wrong kind, a duplicate name.
// Its message names the place: "forms/main.vfm:12:5: unknown property Captoin of TButton".

#include <string>

#include "platform/runtime/Exceptions.h"

namespace vessa {

// A place in a stored form description: line and column from 1; columns count characters.
struct TFormPosition {
  int Line = 1;
  int Column = 1;
};

class EFormError : public Exception {
 public:
  EFormError(const std::string& sourceName, TFormPosition position, const std::string& message);

  const std::string& SourceName() const { return FSourceName; }
  TFormPosition Position() const { return FPosition; }

 private:
  std::string FSourceName;
  TFormPosition FPosition;
};

}  // namespace vessa
