#pragma once

// A small XML reader for Qt Designer forms (.ui files), so that lngtool can read them
// without Qt. It builds the whole element tree: elements with their attributes and the
// character data directly inside them, comments and processing instructions dropped, the
// five predefined entities, character references and CDATA sections resolved. A document
// type declaration is skipped; one with an internal subset (which could define entities) is
// refused. The text is UTF-8; anything that is not well-formed fails with the source name,
// line and column.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace vessa {

struct TXmlElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;  // in document order
  // The character data directly inside the element, its pieces joined; whitespace kept.
  std::string Text;
  std::vector<TXmlElement> Children;
  int Line = 0;  // where the start tag begins, from 1
  int Column = 0;

  // The value of the attribute `name`, or null.
  const std::string* Attribute(std::string_view name) const;
  // The first child element named `name`, or null.
  const TXmlElement* Child(std::string_view name) const;
};

// A document that is not well-formed: "<source>:<line>:<column>: <what is wrong>".
class EXmlError : public Exception {
 public:
  EXmlError(std::string_view source, int line, int column, std::string_view what);
};

// The root element of the XML document `text`; `source` names it in errors. Elements nest
// at most 256 deep.
TXmlElement ReadXml(std::string_view text, std::string_view source);

}  // namespace vessa
