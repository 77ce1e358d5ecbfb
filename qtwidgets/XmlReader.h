#pragma once

// The XML reader of Qt Designer forms (.ui files), so that lngtool reads them without Qt. The
// parsing is expat's (Debian's libexpat1: streaming, fuzzed, in wide use); this file builds
// the element tree that UiTexts walks: elements with their attributes and the character data
// directly inside them; comments and processing instructions dropped; the five predefined
// entities, character references and CDATA sections resolved.
//
// The text is UTF-8 (a declared encoding is not followed). What a form has no use for is
// refused: a document type declaration with an internal subset (which could declare
// entities) or an external one (which could leave references unresolved), any reference to
// an entity that is not predefined, and elements nested deeper than 256. Anything that is not
// well-formed fails with the source name, the line and the column of the fault: a zero byte,
// a character that XML forbids and a byte that is not UTF-8 among them.
//
// Time and memory are linear in the input, whatever its shape. The tree is compact: an
// element is seven 32-bit numbers in the document's table, its strings lie in one buffer, and
// TXmlElement is a handle to it (a document and a number), made on the fly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/runtime/Exceptions.h"

namespace vessa {

class TXmlDocument;
class TXmlChildren;
class TXmlAttributes;

struct TXmlAttribute {
  std::string_view Name;
  std::string_view Value;
};

// An element of a document; valid while the document lives.
class TXmlElement {
 public:
  std::string_view Name() const;
  // The character data directly inside the element, its pieces joined; whitespace kept.
  std::string_view Text() const;
  TXmlAttributes Attributes() const;  // in document order
  TXmlChildren Children() const;      // the child elements in document order
  int Line() const;                   // where the start tag begins, from 1
  int Column() const;

  // The value of the attribute `name`, if the element has one.
  std::optional<std::string_view> Attribute(std::string_view name) const;
  // The first child element named `name`, if there is one.
  std::optional<TXmlElement> Child(std::string_view name) const;

  bool operator==(const TXmlElement&) const = default;

 private:
  friend class TXmlDocument;
  friend class TXmlChildren;
  TXmlElement(const TXmlDocument* document, std::uint32_t index)
      : FDocument(document), FIndex(index) {}

  const TXmlDocument* FDocument;
  std::uint32_t FIndex;
};

// An element's attributes.
class TXmlAttributes {
 public:
  class TIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TXmlAttribute;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TXmlAttribute;

    TIterator() = default;
    TIterator(const TXmlAttributes* attributes, std::size_t index)
        : FAttributes(attributes), FIndex(index) {}
    TXmlAttribute operator*() const { return (*FAttributes)[FIndex]; }
    TIterator& operator++() {
      ++FIndex;
      return *this;
    }
    TIterator operator++(int) {
      const TIterator old = *this;
      ++FIndex;
      return old;
    }
    bool operator==(const TIterator& other) const { return FIndex == other.FIndex; }

   private:
    const TXmlAttributes* FAttributes = nullptr;
    std::size_t FIndex = 0;
  };

  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  TXmlAttribute operator[](std::size_t index) const;  // index < size()
  TIterator begin() const { return TIterator(this, 0); }
  TIterator end() const { return TIterator(this, FCount); }

 private:
  friend class TXmlElement;
  TXmlAttributes(const TXmlDocument* document, std::uint32_t first, std::uint32_t count)
      : FDocument(document), FFirst(first), FCount(count) {}

  const TXmlDocument* FDocument;
  std::uint32_t FFirst;
  std::uint32_t FCount;
};

// An element's child elements. size() and [] count along them.
class TXmlChildren {
 public:
  class TIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TXmlElement;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TXmlElement;

    TIterator() = default;
    TIterator(const TXmlDocument* document, std::uint32_t index)
        : FDocument(document), FIndex(index) {}
    TXmlElement operator*() const { return TXmlElement(FDocument, FIndex); }
    TIterator& operator++();
    TIterator operator++(int) {
      const TIterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const TIterator& other) const { return FIndex == other.FIndex; }

   private:
    const TXmlDocument* FDocument = nullptr;
    std::uint32_t FIndex = 0;  // 0, the root's number, is no child: the end
  };

  TIterator begin() const { return TIterator(FDocument, FFirst); }
  TIterator end() const { return TIterator(FDocument, 0); }
  bool empty() const { return FFirst == 0; }
  std::size_t size() const;
  TXmlElement operator[](std::size_t index) const;  // index < size()

 private:
  friend class TXmlElement;
  TXmlChildren(const TXmlDocument* document, std::uint32_t first)
      : FDocument(document), FFirst(first) {}

  const TXmlDocument* FDocument;
  std::uint32_t FFirst;
};

// A document read by ReadXml. Its elements are numbered in document order, the root 0.
class TXmlDocument {
 public:
  TXmlElement Root() const { return TXmlElement(this, 0); }

 private:
  friend class TXmlElement;
  friend class TXmlAttributes;
  friend class TXmlChildren;
  friend class TXmlTreeBuilder;

  // Strings are offsets into FChars, where each is its length (4 bytes) and its bytes; the
  // offset 0 is the empty string.
  struct TNode {
    std::uint32_t Name;
    std::uint32_t Text;
    std::uint32_t FirstAttribute;  // the next element's is the end of this one's
    std::uint32_t FirstChild;      // 0: none
    std::uint32_t Next;            // the next sibling; 0: none
    std::uint32_t Line;
    std::uint32_t Column;
  };
  struct TAttributeNode {
    std::uint32_t Name;
    std::uint32_t Value;
  };
  // A growing array of plain values, grown with realloc, which moves a large one without
  // copying it.
  template <class T>
  class TTable {
   public:
    T& operator[](std::size_t index) { return FData.get()[index]; }
    const T& operator[](std::size_t index) const { return FData.get()[index]; }
    std::size_t size() const { return FSize; }
    const T* data() const { return FData.get(); }
    // Room for `count` more at the end, which the caller then fills.
    T* Extend(std::size_t count);

   private:
    struct TFree {
      void operator()(T* data) const { std::free(data); }
    };
    std::unique_ptr<T, TFree> FData;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
  };

  std::string_view String(std::uint32_t offset) const;

  TTable<TNode> FNodes;
  TTable<TAttributeNode> FAttributes;
  TTable<char> FChars;
};

inline TXmlChildren::TIterator& TXmlChildren::TIterator::operator++() {
  FIndex = FDocument->FNodes[FIndex].Next;
  return *this;
}

// A document that is not well-formed, or that holds what forms are not read with:
// "<source>:<line>:<column>: <what is wrong>".
class EXmlError : public Exception {
 public:
  EXmlError(std::string_view source, unsigned long line, unsigned long column,
            std::string_view what);
};

// The XML document `text`; `source` names it in errors. Raises EXmlError.
TXmlDocument ReadXml(std::string_view text, std::string_view source);

}  // namespace vessa
