#include "qtwidgets/XmlReader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Concat.h"

namespace vessa {

namespace {

constexpr int kMaxDepth = 256;
// The input goes to expat in pieces of this size, so that expat keeps no copy of the whole.
constexpr std::size_t kPiece = std::size_t{1} << 16;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Code points that XML allows in a document.
bool IsXmlChar(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

int ClampToInt(std::uint32_t value) {
  return value > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

std::uint32_t ClampToUint32(unsigned long value) {
  return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

// A place in the text: its byte offset, and its line and column from 1, the column in
// characters, as expat counts them.
struct TPlace {
  std::size_t Offset = 0;
  unsigned long Line = 1;
  unsigned long Column = 1;
};

// `place` moved on to `offset`, counting line ends as expat does: CR LF, CR and LF are one
// line end each.
TPlace Forward(std::string_view text, TPlace place, std::size_t offset) {
  for (std::size_t i = place.Offset; i < offset; ++i) {
    const char c = text[i];
    if (c == '\r' || (c == '\n' && (i == 0 || text[i - 1] != '\r'))) {
      ++place.Line;
      place.Column = 1;
    } else if (c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++place.Column;
    }
  }
  place.Offset = offset;
  return place;
}

// `place` moved back to `offset` on the same line.
TPlace Back(std::string_view text, TPlace place, std::size_t offset) {
  for (std::size_t i = offset; i < place.Offset; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && place.Column > 1) --place.Column;
  }
  place.Offset = offset;
  return place;
}

// The character whose UTF-8 begins at `offset`; nothing when the bytes there are not
// well-formed UTF-8 (RFC 3629: no overlong forms, surrogates or code points past U+10FFFF).
std::optional<std::uint32_t> CodePointAt(std::string_view text, std::size_t offset) {
  const auto byte = [&](std::size_t i) -> std::uint32_t {
    return offset + i < text.size() ? static_cast<unsigned char>(text[offset + i]) : 0;
  };
  const std::uint32_t lead = byte(0);
  if (lead < 0x80) return lead;
  // The sequence's length, the lead byte's bits and the least code point of that length.
  std::size_t length = 4;
  std::uint32_t c = lead & 0x07;
  std::uint32_t least = 0x10000;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    least = 0x800;
  } else if (lead < 0xF0 || lead > 0xF4) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// What is wrong with the character at `offset`: a byte that is not UTF-8, a zero byte or a
// character that XML forbids; nothing when it is a character XML allows, or the text ends.
std::optional<std::string> CharacterFault(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return std::nullopt;
  const std::optional<std::uint32_t> c = CodePointAt(text, offset);
  if (!c) return "the text is not UTF-8";
  if (*c == 0) return "a zero byte is not allowed";
  if (!IsXmlChar(*c)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
    return Concat({"the character ", code, " is not allowed in XML"});
  }
  return std::nullopt;
}

// The name that starts at `offset`.
std::string_view NameAt(std::string_view text, std::size_t offset) {
  std::size_t end = offset;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  return text.substr(offset, end - offset);
}

// What is wrong at `offset`, where a start or end tag that opens at `open` ('<') cannot go
// on; nothing when [open, offset) is not the beginning of a tag.
std::optional<std::string> TagFault(std::string_view text, std::size_t open, std::size_t offset) {
  std::size_t i = open + 1;
  if (i < text.size() && text[i] == '/') {
    ++i;
    if (i == offset) return "a name is expected";
    while (i < offset && IsNameChar(text[i])) ++i;
    while (i < offset && IsSpace(text[i])) ++i;
    if (i != offset) return std::nullopt;
    return "\">\" is expected";
  }
  if (i == offset) return "a name is expected";
  if (!IsNameStart(text[i])) return std::nullopt;
  enum class TState {
    Name,
    AfterValue,
    Space,
    AttributeName,
    BeforeEquals,
    AfterEquals,
    Value,
    Slash
  };
  TState state = TState::Name;
  char quote = 0;
  for (; i < offset; ++i) {
    const char c = text[i];
    switch (state) {
      case TState::Name:
      case TState::AttributeName:
        if (IsNameChar(c)) break;
        if (IsSpace(c)) {
          state = state == TState::Name ? TState::Space : TState::BeforeEquals;
        } else if (state == TState::Name && c == '/') {
          state = TState::Slash;
        } else if (state == TState::AttributeName && c == '=') {
          state = TState::AfterEquals;
        } else {
          return std::nullopt;
        }
        break;
      case TState::AfterValue:
      case TState::Space:
        if (IsSpace(c)) {
          state = TState::Space;
        } else if (c == '/') {
          state = TState::Slash;
        } else if (state == TState::Space && IsNameStart(c)) {
          state = TState::AttributeName;
        } else {
          return std::nullopt;
        }
        break;
      case TState::BeforeEquals:
        if (c == '=') {
          state = TState::AfterEquals;
        } else if (!IsSpace(c)) {
          return std::nullopt;
        }
        break;
      case TState::AfterEquals:
        if (c == '"' || c == '\'') {
          quote = c;
          state = TState::Value;
        } else if (!IsSpace(c)) {
          return std::nullopt;
        }
        break;
      case TState::Value:
        if (c == quote) state = TState::AfterValue;
        break;
      case TState::Slash:
        return std::nullopt;
    }
  }
  switch (state) {
    case TState::Name:
    case TState::AfterValue:
      return "a space, \">\" or \"/>\" is expected";
    case TState::Space:
      return "a name is expected";
    case TState::AttributeName:
    case TState::BeforeEquals:
      return "\"=\" is expected";
    case TState::AfterEquals:
      return "a quoted attribute value is expected";
    case TState::Value:
      if (offset < text.size() && text[offset] == '<') {
        return "'<' is not allowed in an attribute value";
      }
      return std::nullopt;
    case TState::Slash:
      return "\">\" is expected";
  }
  return std::nullopt;
}

}  // namespace

// Builds the tree from expat's events. A handler never lets an exception through expat: it
// keeps the exception, stops the parser and Read raises it.
class TXmlTreeBuilder {
 public:
  TXmlTreeBuilder(std::string_view text, std::string_view source)
      : FText(text), FSource(source), FParser(XML_ParserCreate("UTF-8")) {
    if (FParser == nullptr) throw std::bad_alloc();
    XML_SetUserData(FParser, this);
    XML_SetElementHandler(FParser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(FParser, OnText);
    XML_SetStartCdataSectionHandler(FParser, OnCdata);
    XML_SetStartDoctypeDeclHandler(FParser, OnDoctype);
    XML_SetEntityDeclHandler(FParser, OnEntityDeclaration);
    XML_SetSkippedEntityHandler(FParser, OnSkippedEntity);
  }
  ~TXmlTreeBuilder() { XML_ParserFree(FParser); }
  TXmlTreeBuilder(const TXmlTreeBuilder&) = delete;
  TXmlTreeBuilder& operator=(const TXmlTreeBuilder&) = delete;

  TXmlDocument Read() {
    // expat would read a UTF-16 text after its byte order mark.
    if (FText.starts_with("\xFF\xFE") || FText.starts_with("\xFE\xFF")) {
      Fail(TPlace(), "the text is not UTF-8");
    }
    Store({});  // the empty string, at 0
    std::size_t fed = 0;
    std::size_t piece = kPiece;
    for (;;) {
      const std::size_t length = std::min({FText.size() - fed, piece, std::size_t{INT_MAX}});
      const bool last = fed + length == FText.size();
      if (XML_Parse(FParser, FText.data() + fed, static_cast<int>(length), last) != XML_STATUS_OK) {
        if (FFailure) std::rethrow_exception(FFailure);
        Refuse(XML_GetErrorCode(FParser));
      }
      fed += length;
      if (last) break;
      // expat (before 2.6) scans a token that a piece leaves unfinished again from its start
      // with every further piece: while one is unfinished, the pieces grow with it, so that
      // each byte is scanned a bounded number of times.
      const XML_Index parsed = XML_GetCurrentByteIndex(FParser);
      const std::size_t pending = parsed < 0 ? fed : fed - static_cast<std::size_t>(parsed);
      piece = std::max(kPiece, 2 * pending);
    }
    // A handler may have failed at the very end.
    if (FFailure) std::rethrow_exception(FFailure);
    return std::move(FDocument);
  }

 private:
  using TNode = TXmlDocument::TNode;

  struct TOpen {
    std::uint32_t Element;
    std::uint32_t LastChild;  // 0: none yet
  };

  static TXmlTreeBuilder& Self(void* data) { return *static_cast<TXmlTreeBuilder*>(data); }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Self(data).Guard([&](TXmlTreeBuilder& self) { self.Start(name, attributes); });
  }
  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    Self(data).Guard([](TXmlTreeBuilder& self) { self.End(); });
  }
  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    Self(data).Guard([&](TXmlTreeBuilder& self) {
      self.FTexts[self.FOpen.size() - 1].append(text, static_cast<std::size_t>(length));
    });
  }
  static void XMLCALL OnCdata(void* data) {
    Self(data).Guard([](TXmlTreeBuilder& self) { self.FCdata = self.Here(); });
  }
  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char* system,
                                const XML_Char*, int internalSubset) {
    Self(data).Guard([&](TXmlTreeBuilder& self) {
      // Called at the '[' of an internal subset, or else at the closing '>'.
      if (internalSubset != 0) {
        self.Fail(self.Here(),
                  "a document type declaration with an internal subset is not supported");
      }
      if (system != nullptr) {
        self.Fail(self.Here(),
                  "a document type declaration with an external subset is not supported");
      }
    });
  }
  // Unreachable while internal subsets are refused; kept so that no entity is ever declared.
  static void XMLCALL OnEntityDeclaration(void* data, const XML_Char* name, int, const XML_Char*,
                                          int, const XML_Char*, const XML_Char*, const XML_Char*,
                                          const XML_Char*) {
    Self(data).Guard([&](TXmlTreeBuilder& self) {
      self.Fail(self.Here(), Concat({"the entity declaration of ", name, " is not supported"}));
    });
  }
  static void XMLCALL OnSkippedEntity(void* data, const XML_Char* name, int) {
    Self(data).Guard([&](TXmlTreeBuilder& self) {
      self.Fail(self.Here(), Concat({"the entity &", name, "; is not defined"}));
    });
  }

  template <class F>
  void Guard(F&& handle) noexcept {
    if (FFailure) return;
    try {
      handle(*this);
    } catch (...) {
      FFailure = std::current_exception();
      XML_StopParser(FParser, XML_FALSE);
    }
  }

  // `text` kept in the document; gives its offset.
  std::uint32_t Store(std::string_view text) {
    if (FDocument.FChars.size() + 4 + text.size() > UINT32_MAX) {
      Fail(Here(), "the document is too large: its strings pass 4 GiB");
    }
    const auto offset = static_cast<std::uint32_t>(FDocument.FChars.size());
    const auto length = static_cast<std::uint32_t>(text.size());
    char* out = FDocument.FChars.Extend(4 + text.size());
    std::memcpy(out, &length, 4);
    if (!text.empty()) std::memcpy(out + 4, text.data(), text.size());
    return offset;
  }

  // Elements and attributes are numbered in 32 bits.
  void CheckCount(std::size_t count) const {
    if (count >= UINT32_MAX) {
      Fail(Here(), "the document is too large: it has 4 billion elements or attributes");
    }
  }

  void Start(const XML_Char* name, const XML_Char** attributes) {
    if (FOpen.size() == kMaxDepth) {
      Fail(Here(), "elements nest more than " + std::to_string(kMaxDepth) + " deep");
    }
    CheckCount(FDocument.FNodes.size());
    const auto index = static_cast<std::uint32_t>(FDocument.FNodes.size());
    const TPlace place = Here();
    const TNode node{Store(name),
                     0,
                     static_cast<std::uint32_t>(FDocument.FAttributes.size()),
                     0,
                     0,
                     ClampToUint32(place.Line),
                     ClampToUint32(place.Column)};
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
      CheckCount(FDocument.FAttributes.size());
      const TXmlDocument::TAttributeNode stored{Store(attribute[0]), Store(attribute[1])};
      *FDocument.FAttributes.Extend(1) = stored;
    }
    *FDocument.FNodes.Extend(1) = node;
    if (!FOpen.empty()) {
      TOpen& parent = FOpen.back();
      if (parent.LastChild != 0) {
        FDocument.FNodes[parent.LastChild].Next = index;
      } else {
        FDocument.FNodes[parent.Element].FirstChild = index;
      }
      parent.LastChild = index;
    }
    FOpen.push_back({index, 0});
    if (FTexts.size() < FOpen.size()) FTexts.emplace_back();
  }

  void End() {
    std::string& text = FTexts[FOpen.size() - 1];
    if (!text.empty()) FDocument.FNodes[FOpen.back().Element].Text = Store(text);
    text.clear();
    FOpen.pop_back();
  }

  // The place of the current event, or of the fault after expat has failed.
  TPlace Here() const {
    const XML_Index offset = XML_GetCurrentByteIndex(FParser);
    return {offset < 0 ? 0 : static_cast<std::size_t>(offset), XML_GetCurrentLineNumber(FParser),
            XML_GetCurrentColumnNumber(FParser) + 1};
  }

  [[noreturn]] void Fail(const TPlace& place, std::string_view what) const {
    throw EXmlError(FSource, place.Line, place.Column, what);
  }

  // expat's error `code` told in the words of a form's author, where the fault is.
  [[noreturn]] void Refuse(XML_Error code) const {
    const TPlace at = Here();
    const std::size_t offset = std::min(at.Offset, FText.size());
    switch (code) {
      case XML_ERROR_NO_MEMORY:
        throw std::bad_alloc();
      case XML_ERROR_NO_ELEMENTS:
        Fail(at, FDocument.FNodes.size() > 0 ? "the document ends too early"
                                             : "a root element is expected");
      case XML_ERROR_TAG_MISMATCH:  // at the name of the end tag
        if (FOpen.empty()) break;
        Fail(at, Concat({"</", FDocument.String(FDocument.FNodes[FOpen.back().Element].Name),
                         "> is expected"}));
      case XML_ERROR_DUPLICATE_ATTRIBUTE:  // at the name
        Fail(at, Concat({"the attribute ", NameAt(FText, offset), " is repeated"}));
      case XML_ERROR_UNDEFINED_ENTITY:
        UndefinedEntity(at);
      case XML_ERROR_BAD_CHAR_REF:  // at the '&'
        Fail(at, Concat({"&", ReferenceAt(offset), "; is not a character"}));
      case XML_ERROR_UNCLOSED_CDATA_SECTION:
        Fail(FCdata.value_or(at), "a CDATA section is not closed");
      case XML_ERROR_MISPLACED_XML_PI:
        Fail(at, "an XML declaration is allowed only at the start of the document");
      default:
        break;
    }
    if (const std::optional<std::string> fault = CharacterFault(FText, offset)) Fail(at, *fault);
    const std::string_view rest = FText.substr(offset);
    switch (code) {
      case XML_ERROR_PARTIAL_CHAR:
        Fail(at, "the text is not UTF-8");
      case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        Fail(at, "only comments and processing instructions may follow the root element");
      case XML_ERROR_SYNTAX:
        if (FDocument.FNodes.size() == 0) Fail(at, "a root element is expected");
        break;
      case XML_ERROR_UNCLOSED_TOKEN:
        if (rest.starts_with("<!--")) Fail(at, "a comment is not closed");
        if (rest.starts_with("<?")) Fail(at, "a processing instruction is not closed");
        if (rest.starts_with("<!DOCTYPE")) Fail(at, "a document type declaration is not closed");
        Fail(at, "the document ends too early");
      case XML_ERROR_INVALID_TOKEN:
        InvalidToken(at);
        break;
      default:
        break;
    }
    Fail(at, XML_ErrorString(code));
  }

  // The body of the reference whose '&' is at `offset`, up to its ';' or a few characters.
  std::string_view ReferenceAt(std::size_t offset) const {
    if (offset >= FText.size()) return {};
    const std::string_view rest = FText.substr(offset + 1, 16);
    return rest.substr(0, rest.find(';'));
  }

  // expat places an undefined entity of an attribute value at its start tag.
  [[noreturn]] void UndefinedEntity(const TPlace& at) const {
    static constexpr std::string_view kPredefined[] = {"lt", "gt", "amp", "quot", "apos"};
    for (std::size_t amp = FText.find('&', at.Offset); amp != std::string_view::npos;
         amp = FText.find('&', amp + 1)) {
      const std::string_view name = NameAt(FText, amp + 1);
      if (name.empty() || FText.substr(amp + 1 + name.size(), 1) != ";" ||
          std::find(std::begin(kPredefined), std::end(kPredefined), name) !=
              std::end(kPredefined)) {
        continue;
      }
      Fail(Forward(FText, at, amp), Concat({"the entity &", name, "; is not defined"}));
    }
    Fail(at, "an entity is not defined");
  }

  // expat stops at the first character that cannot go on the token it reads; returns when
  // the context tells nothing more than expat's own message.
  void InvalidToken(const TPlace& at) const {
    const std::size_t offset = at.Offset;
    const std::string_view before = FText.substr(0, offset);
    // Inside a comment, only a "--" is wrong.
    const std::size_t comment = before.rfind("<!--");
    if (comment != std::string_view::npos &&
        before.find("-->", comment) == std::string_view::npos) {
      if (before.ends_with("--")) {
        Fail(Back(FText, at, offset - 2), "\"--\" is not allowed in a comment");
      }
      return;
    }
    // A reference: '&', then name characters or '#' up to the fault.
    std::size_t start = offset;
    while (start > 0 && (IsNameChar(FText[start - 1]) || FText[start - 1] == '#')) --start;
    if (start > 0 && FText[start - 1] == '&') {
      const std::size_t amp = start - 1;
      const std::string_view rest = FText.substr(amp + 1, 10);
      const std::size_t end = rest.find(';');
      const TPlace place = Back(FText, at, amp);
      if (end != std::string_view::npos && rest.starts_with('#')) {
        Fail(place, Concat({"&", rest.substr(0, end), "; is not a character"}));
      }
      Fail(place, "'&' starts no reference");
    }
    if (before.ends_with("]]") && FText.substr(offset, 1) == ">") {
      Fail(Back(FText, at, offset - 2), "\"]]>\" is not allowed in text");
    }
    if (offset == 0) return;
    const std::size_t open = FText.rfind('<', offset - 1);
    if (open == std::string_view::npos) return;
    if (const std::optional<std::string> fault = TagFault(FText, open, offset)) Fail(at, *fault);
  }

  std::string_view FText;
  std::string_view FSource;
  XML_Parser FParser;
  TXmlDocument FDocument;
  std::vector<TOpen> FOpen;
  // The character data of each open element, by depth.
  std::vector<std::string> FTexts;
  std::optional<TPlace> FCdata;  // where the last CDATA section began
  std::exception_ptr FFailure;
};

template <class T>
T* TXmlDocument::TTable<T>::Extend(std::size_t count) {
  if (FCapacity - FSize < count) {
    const std::size_t capacity = std::max(FSize + count, FCapacity + FCapacity / 2 + 64);
    void* grown = std::realloc(FData.get(), capacity * sizeof(T));
    if (grown == nullptr) throw std::bad_alloc();
    static_cast<void>(FData.release());
    FData.reset(static_cast<T*>(grown));
    FCapacity = capacity;
  }
  T* added = FData.get() + FSize;
  FSize += count;
  return added;
}

std::string_view TXmlDocument::String(std::uint32_t offset) const {
  std::uint32_t length = 0;
  std::memcpy(&length, FChars.data() + offset, 4);
  return {FChars.data() + offset + 4, length};
}

std::string_view TXmlElement::Name() const {
  return FDocument->String(FDocument->FNodes[FIndex].Name);
}

std::string_view TXmlElement::Text() const {
  return FDocument->String(FDocument->FNodes[FIndex].Text);
}

TXmlAttributes TXmlElement::Attributes() const {
  const std::uint32_t first = FDocument->FNodes[FIndex].FirstAttribute;
  const std::uint32_t end = FIndex + 1 < FDocument->FNodes.size()
                                ? FDocument->FNodes[FIndex + 1].FirstAttribute
                                : static_cast<std::uint32_t>(FDocument->FAttributes.size());
  return TXmlAttributes(FDocument, first, end - first);
}

TXmlChildren TXmlElement::Children() const {
  return TXmlChildren(FDocument, FDocument->FNodes[FIndex].FirstChild);
}

int TXmlElement::Line() const { return ClampToInt(FDocument->FNodes[FIndex].Line); }

int TXmlElement::Column() const { return ClampToInt(FDocument->FNodes[FIndex].Column); }

std::optional<std::string_view> TXmlElement::Attribute(std::string_view name) const {
  for (const TXmlAttribute attribute : Attributes()) {
    if (attribute.Name == name) return attribute.Value;
  }
  return std::nullopt;
}

std::optional<TXmlElement> TXmlElement::Child(std::string_view name) const {
  for (const TXmlElement child : Children()) {
    if (child.Name() == name) return child;
  }
  return std::nullopt;
}

TXmlAttribute TXmlAttributes::operator[](std::size_t index) const {
  const TXmlDocument::TAttributeNode& attribute = FDocument->FAttributes[FFirst + index];
  return {FDocument->String(attribute.Name), FDocument->String(attribute.Value)};
}

std::size_t TXmlChildren::size() const {
  std::size_t count = 0;
  for (auto child = begin(); child != end(); ++child) ++count;
  return count;
}

TXmlElement TXmlChildren::operator[](std::size_t index) const {
  auto child = begin();
  for (; index > 0; --index) ++child;
  return *child;
}

EXmlError::EXmlError(std::string_view source, unsigned long line, unsigned long column,
                     std::string_view what)
    : Exception(
          Concat({source, ":", std::to_string(line), ":", std::to_string(column), ": ", what})) {}

TXmlDocument ReadXml(std::string_view text, std::string_view source) {
  return TXmlTreeBuilder(text, source).Read();
}

}  // namespace vessa
