// Feeds arbitrary bytes to the reader of Qt Designer forms, as lngtool capture reads a .ui
// file. Whatever the bytes, the XML reader either refuses them, saying where, or reads a tree
// of well-formed UTF-8 without zero bytes, no deeper than its cap, that written out again
// reads back to the same tree; the form reader then refuses the tree as no form or gives
// texts that are well-formed UTF-8.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/StringList.h"
#include "platform/runtime/Text.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "qtwidgets/XmlReader.h"
#include "vessa/LangState.h"

namespace {

using vessa::TXmlElement;

constexpr std::string_view kSource = "fuzz.ui";
constexpr int kMaxDepth = 256;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsCleanText(std::string_view text) {
  return text.find('\0') == std::string_view::npos && vessa::IsValidUtf8(text);
}

// A refusal reads "fuzz.ui:<line>:<column>: <what>", both numbers from 1.
void CheckRefusal(const std::string& message) {
  Check(message.starts_with(std::string(kSource) + ":"));
  std::size_t at = kSource.size() + 1;
  for (int number = 0; number < 2; ++number) {
    const std::size_t end = message.find(':', at);
    Check(end != std::string::npos && end > at && message[at] != '0');
    for (std::size_t i = at; i < end; ++i) Check(message[i] >= '0' && message[i] <= '9');
    at = end + 1;
  }
  Check(message.size() > at + 1 && message[at] == ' ');
}

// Character data as a reader reads it back: markup characters, and the line ends and tabs
// that a reader would otherwise normalise, as references.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

// The element written out, its text before its children.
void Write(std::string& out, const TXmlElement& element) {
  out += '<';
  out += element.Name();
  for (const auto& [name, value] : element.Attributes()) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
  }
  out += '>';
  AppendEscaped(out, element.Text());
  for (const TXmlElement& child : element.Children()) Write(out, child);
  out += "</";
  out += element.Name();
  out += '>';
}

void CheckTree(const TXmlElement& element, int depth) {
  Check(depth <= kMaxDepth);
  Check(element.Line() >= 1 && element.Column() >= 1);
  Check(!element.Name().empty() && IsCleanText(element.Name()) && IsCleanText(element.Text()));
  for (const auto& [name, value] : element.Attributes()) {
    Check(!name.empty() && IsCleanText(name) && IsCleanText(value));
  }
  for (const TXmlElement& child : element.Children()) CheckTree(child, depth + 1);
}

bool SameTree(const TXmlElement& a, const TXmlElement& b) {
  const vessa::TXmlAttributes attributes = a.Attributes();
  const vessa::TXmlAttributes others = b.Attributes();
  if (a.Name() != b.Name() || a.Text() != b.Text() || attributes.size() != others.size()) {
    return false;
  }
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (attributes[i].Name != others[i].Name || attributes[i].Value != others[i].Value) {
      return false;
    }
  }
  const vessa::TXmlChildren children = b.Children();
  auto child = children.begin();
  for (const TXmlElement& mine : a.Children()) {
    if (child == children.end() || !SameTree(mine, *child)) return false;
    ++child;
  }
  return child == children.end();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The string-list names that item texts need live in the localiser's language state.
  static vessa::TVessaModuleScope module;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string written;
  try {
    const vessa::TXmlDocument document = vessa::ReadXml(text, kSource);
    CheckTree(document.Root(), 1);
    Write(written, document.Root());
    const vessa::TXmlDocument again = vessa::ReadXml(written, kSource);
    Check(SameTree(document.Root(), again.Root()));
  } catch (const vessa::EXmlError& e) {
    Check(written.empty());
    CheckRefusal(e.Message());
    return 0;
  }

  static const std::unique_ptr<vessa::TStringList> names = vessa::NewQtPropNames();
  try {
    const vessa::TUiForm form = vessa::ReadUiForm(text, kSource, *names);
    Check(IsCleanText(form.Name));
    for (const vessa::TUiText& entry : form.Texts) {
      Check(IsCleanText(entry.Path) && IsCleanText(entry.Value));
    }
  } catch (const vessa::EUiFormError&) {
  }
  return 0;
}
