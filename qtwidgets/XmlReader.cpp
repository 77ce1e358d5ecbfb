#include "qtwidgets/XmlReader.h"

#include <cstdint>

#include "platform/runtime/Concat.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

constexpr int kMaxDepth = 256;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads one document. Every byte is consumed through Next, which keeps the line count, so
// an error can always say where it is.
class TXmlParser {
 public:
  TXmlParser(std::string_view text, std::string_view source) : FText(text), FSource(source) {}

  TXmlElement Document() {
    if (!IsValidUtf8(FText)) FailAt(0, "the text is not UTF-8");
    if (FText.starts_with(kByteOrderMark)) Skip(kByteOrderMark.size());
    SkipMisc();
    if (AtEnd() || Peek() != '<') Fail("a root element is expected");
    TXmlElement root = Element(1);
    SkipMisc();
    if (!AtEnd()) Fail("only comments and processing instructions may follow the root element");
    return root;
  }

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek() const { return FText[FPos]; }
  bool LookingAt(std::string_view s) const { return FText.substr(FPos).starts_with(s); }

  char Next() {
    if (AtEnd()) Fail("the document ends too early");
    const char c = FText[FPos++];
    if (c == '\n') {
      ++FLine;
      FLineStart = FPos;
    }
    return c;
  }
  void Skip(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Next();
  }
  void Expect(std::string_view s) {
    if (!LookingAt(s)) Fail(Concat({"\"", s, "\" is expected"}));
    Skip(s.size());
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Next();
  }
  // Consumes everything up to and including `end`.
  std::string_view Until(std::string_view end, std::string_view what) {
    const std::size_t found = FText.find(end, FPos);
    if (found == std::string_view::npos) Fail(std::string(what) + " is not closed");
    const std::string_view inside = FText.substr(FPos, found - FPos);
    Skip(found - FPos + end.size());
    return inside;
  }

  // Column in characters, from 1.
  int ColumnAt(std::size_t lineStart, std::size_t pos) const {
    int column = 1;
    for (std::size_t i = lineStart; i < pos; ++i) {
      if ((static_cast<unsigned char>(FText[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw EXmlError(FSource, FLine, ColumnAt(FLineStart, FPos), what);
  }
  [[noreturn]] void FailAt(std::size_t pos, const std::string& what) const {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < pos; ++i) {
      if (FText[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    throw EXmlError(FSource, line, ColumnAt(lineStart, pos), what);
  }

  // Comments, processing instructions, a document type declaration and whitespace outside
  // the root element.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (LookingAt("<?")) {
        Until("?>", "a processing instruction");
      } else if (LookingAt("<!--")) {
        Comment();
      } else if (LookingAt("<!DOCTYPE")) {
        DocType();
      } else {
        return;
      }
    }
  }
  void Comment() {
    Expect("<!--");
    Until("-->", "a comment");
  }
  void DocType() {
    for (char c = Next(); c != '>'; c = Next()) {
      if (c == '[') Fail("a document type declaration with an internal subset is not supported");
    }
  }

  std::string Name() {
    if (AtEnd() || !IsNameStart(Peek())) Fail("a name is expected");
    const std::size_t start = FPos;
    while (!AtEnd() && IsNameChar(Peek())) Next();
    return std::string(FText.substr(start, FPos - start));
  }

  // A reference after its '&', appended to `out` as UTF-8.
  void Reference(std::string& out) {
    const std::size_t start = FPos - 1;
    // No reference is longer than "#x10FFFF"; a stray '&' is reported where it stands.
    const std::size_t end = FText.find(';', FPos);
    if (end == std::string_view::npos || end - FPos > 8) FailAt(start, "'&' starts no reference");
    const std::string_view body = Until(";", "a reference");
    if (body.starts_with('#')) {
      const bool hex = body.size() > 1 && body[1] == 'x';
      const std::string_view digits = body.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      bool valid = !digits.empty() && digits.size() <= 8;
      for (const char d : digits) {
        int value = -1;
        if (d >= '0' && d <= '9') value = d - '0';
        if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
        if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
        if (value < 0) valid = false;
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value < 0 ? 0 : value);
      }
      if (!valid || !IsXmlChar(code)) {
        FailAt(start, Concat({"&", body, "; is not a character"}));
      }
      AppendUtf8(out, code);
      return;
    }
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : kEntities) {
      if (body == name) {
        out += c;
        return;
      }
    }
    FailAt(start, Concat({"the entity &", body, "; is not defined"}));
  }

  std::string AttributeValue() {
    if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("a quoted attribute value is expected");
    const char quote = Next();
    std::string value;
    for (char c = Next(); c != quote; c = Next()) {
      if (c == '<') Fail("'<' is not allowed in an attribute value");
      if (c == '&') {
        Reference(value);
      } else {
        // Line ends and tabs in a value read as spaces, as every XML reader does.
        value += IsSpace(c) ? ' ' : c;
      }
    }
    return value;
  }

  TXmlElement Element(int depth) {
    if (depth > kMaxDepth) Fail("elements nest more than " + std::to_string(kMaxDepth) + " deep");
    TXmlElement element;
    element.Line = FLine;
    element.Column = ColumnAt(FLineStart, FPos);
    Expect("<");
    element.Name = Name();
    for (;;) {
      const bool spaced = !AtEnd() && IsSpace(Peek());
      SkipSpace();
      if (LookingAt("/>")) {
        Skip(2);
        return element;
      }
      if (LookingAt(">")) {
        Next();
        break;
      }
      if (!spaced) Fail("a space, \">\" or \"/>\" is expected");
      std::string name = Name();
      if (element.Attribute(name) != nullptr) Fail("the attribute " + name + " is repeated");
      SkipSpace();
      Expect("=");
      SkipSpace();
      element.Attributes.emplace_back(std::move(name), AttributeValue());
    }
    Content(element, depth);
    return element;
  }

  void Content(TXmlElement& element, int depth) {
    for (;;) {
      if (LookingAt("</")) {
        Skip(2);
        const std::size_t start = FPos;
        if (Name() != element.Name) FailAt(start, "</" + element.Name + "> is expected");
        SkipSpace();
        Expect(">");
        return;
      }
      if (LookingAt("<!--")) {
        Comment();
      } else if (LookingAt("<![CDATA[")) {
        Skip(9);
        element.Text += Until("]]>", "a CDATA section");
      } else if (LookingAt("<?")) {
        Until("?>", "a processing instruction");
      } else if (!AtEnd() && Peek() == '<') {
        element.Children.push_back(Element(depth + 1));
      } else {
        const char c = Next();
        if (c == '&') {
          Reference(element.Text);
        } else if (c == '\r') {
          // A line end is one line feed, whatever wrote the file.
          if (!AtEnd() && Peek() == '\n') Next();
          element.Text += '\n';
        } else {
          element.Text += c;
        }
      }
    }
  }

  std::string_view FText;
  std::string_view FSource;
  std::size_t FPos = 0;
  int FLine = 1;
  std::size_t FLineStart = 0;
};

}  // namespace

const std::string* TXmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : Attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

const TXmlElement* TXmlElement::Child(std::string_view name) const {
  for (const TXmlElement& child : Children) {
    if (child.Name == name) return &child;
  }
  return nullptr;
}

EXmlError::EXmlError(std::string_view source, int line, int column, std::string_view what)
    : Exception(std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                ": " + std::string(what)) {}

TXmlElement ReadXml(std::string_view text, std::string_view source) {
  return TXmlParser(text, source).Document();
}

}  // namespace vessa
