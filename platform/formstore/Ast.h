#pragma once

// The parsed form of a stored form description, with the place of everything that the
// reader may have to report.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/formstore/FormError.h"

namespace vessa {

// A name as written, with its place.
struct TFormName {
  std::string Text;
  TFormPosition Position;
};

struct TFormProperty;

// One `item` ... `end` of a collection value.
struct TFormItem {
  TFormPosition Position;
  std::vector<TFormProperty> Properties;
};

struct TFormValue {
  enum class TKind { String, Number, Identifier, Set, StringList, Collection, Binary };

  TKind Kind = TKind::Identifier;
  TFormPosition Position;
  std::string Text;                  // String, Identifier
  std::int64_t Number = 0;           // Number
  std::vector<TFormName> Elements;   // Set
  std::vector<std::string> Strings;  // StringList
  std::vector<TFormItem> Items;      // Collection
  TBytes Bytes;                      // Binary
};

// `Font.Name = "Arial"`: the dotted path and the value.
struct TFormProperty {
  std::vector<TFormName> Path;
  TFormValue Value;
};

// `object Name: TClass` ... `end`. An unnamed component's block has an empty Name.
struct TFormObject {
  TFormPosition Position;
  TFormName Name;
  TFormName ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

}  // namespace vessa
