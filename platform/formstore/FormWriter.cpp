#include "platform/formstore/FormWriter.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// Bytes of binary data per line of hexadecimal digits.
constexpr std::size_t kBytesPerLine = 32;

std::string Hex(std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text.front());
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length > text.size() || !IsValidUtf8(text.substr(0, length))) return 0;
  return length;
}

// A string as the reader reads it back: quoted, with the escapes of the format; control
// characters and bytes that are no UTF-8 as \xHH, so the written text is always UTF-8.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const auto byte = static_cast<std::uint8_t>(c);
    std::size_t length = 1;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x" + Hex(byte);
    } else if (byte < 0x80) {
      out += c;
    } else if ((length = CharacterLength(text.substr(i))) > 0) {
      out += text.substr(i, length);
    } else {
      length = 1;
      out += "\\x" + Hex(byte);
    }
    i += length;
  }
  return out + "\"";
}

// Puts the root and everything it owns in the writing state for as long as it lives.
class TWritingScope {
 public:
  explicit TWritingScope(TComponent& root) : FRoot(root) { Mark(FRoot, true); }
  ~TWritingScope() { Mark(FRoot, false); }
  TWritingScope(const TWritingScope&) = delete;
  TWritingScope& operator=(const TWritingScope&) = delete;

 private:
  static void Mark(TComponent& component, bool on) {
    component.SetWriting(on);
    for (int i = 0; i < component.ComponentCount(); ++i) Mark(*component.Components(i), on);
  }

  TComponent& FRoot;
};

class TFormWriter {
 public:
  TFormWriter(TComponent& root, const TFormWriteOptions& options)
      : FRoot(root), FOptions(options), FNameProp(GetPropInfo(TComponent::StaticClass(), "Name")) {}

  std::string Write() {
    WriteComponent(FRoot, 0);
    return std::move(FText);
  }

 private:
  void Line(int depth, std::string_view text) {
    FText.append(static_cast<std::size_t>(depth) * 2, ' ');
    FText += text;
    FText += '\n';
  }

  std::string ClassNameOf(const TComponent& component) const {
    if (&component == &FRoot && !FOptions.RootClassName.empty()) return FOptions.RootClassName;
    return component.ClassName();
  }

  void WriteComponent(const TComponent& component, int depth) {
    const std::string className = ClassNameOf(component);
    const std::string header =
        component.Name().empty() ? className : component.Name() + ": " + className;
    Line(depth, "object " + header);
    FComponent = &component;
    WriteProperties(component, "", depth + 1);
    component.GetChildren([&](TComponent* child) { WriteComponent(*child, depth + 1); }, &FRoot);
    Line(depth, "end");
  }

  void WriteProperties(const TObject& object, const std::string& prefix, int depth) {
    const bool isComponent = Is<TComponent>(&object);
    for (const TPropInfo* prop : GetDeclaredPropList(object.ClassType())) {
      // A component's name is carried by the header of its block.
      if (isComponent && prop == FNameProp) continue;
      if (!IsStoredProp(object, *prop) || !Readable(*prop)) continue;
      WriteProperty(object, *prop, prefix + std::string(prop->Name), depth);
    }
  }

  // Whether the reader can give the property its value back: through its setter, or, for
  // an object that is not a component, by filling the object that the getter gives.
  static bool Readable(const TPropInfo& prop) {
    switch (prop.Kind) {
      case TTypeKind::ShortString:
      case TTypeKind::LString:
        return static_cast<bool>(prop.SetString);
      case TTypeKind::Integer:
      case TTypeKind::Bool:
      case TTypeKind::Enumeration:
      case TTypeKind::Set:
        return static_cast<bool>(prop.SetOrdinal);
      case TTypeKind::Binary:
        return static_cast<bool>(prop.SetBytes);
      case TTypeKind::Method:
        return static_cast<bool>(prop.SetMethod);
      case TTypeKind::Class:
        return static_cast<bool>(prop.SetObject) || prop.PropClass == nullptr ||
               !prop.PropClass->InheritsFrom(TComponent::StaticClass());
    }
    return false;
  }

  void WriteProperty(const TObject& object, const TPropInfo& prop, const std::string& name,
                     int depth) {
    switch (prop.Kind) {
      case TTypeKind::ShortString:
      case TTypeKind::LString: {
        const std::string value = GetStrProp(object, prop);
        if (!value.empty()) Line(depth, name + " = " + Quote(value));
        break;
      }
      case TTypeKind::Integer:
      case TTypeKind::Bool:
      case TTypeKind::Enumeration:
        Line(depth, name + " = " + OrdinalText(prop, GetOrdProp(object, prop)));
        break;
      case TTypeKind::Set:
        Line(depth, name + " = " + SetText(prop, GetOrdProp(object, prop)));
        break;
      case TTypeKind::Binary:
        WriteBytes(GetBytesProp(object, prop), name, depth);
        break;
      case TTypeKind::Method: {
        const std::string handler = HandlerName(GetMethodProp(object, prop), name);
        if (!handler.empty()) Line(depth, name + " = " + handler);
        break;
      }
      case TTypeKind::Class:
        WriteObject(GetObjectProp(object, prop), name, depth);
        break;
    }
  }

  // A published method of the root bound to the event, else a name the designer kept.
  std::string HandlerName(const TMethodRef& method, const std::string& name) const {
    if (method.Assigned && method.Info != nullptr && method.Data == &FRoot) {
      return std::string(method.Info->Name);
    }
    if (!FOptions.KeptHandler) return {};
    return FOptions.KeptHandler(*FComponent, FItemPath + name);
  }

  static std::string OrdinalText(const TPropInfo& prop, std::int64_t value) {
    const std::string_view named = OrdinalName(prop, value);
    if (!named.empty()) return std::string(named);
    if (prop.Kind == TTypeKind::Integer) return std::to_string(value);
    throw EPropertyError("Property " + std::string(prop.Name) + " holds " + std::to_string(value) +
                         ", which has no name");
  }

  static std::string SetText(const TPropInfo& prop, std::int64_t bits) {
    std::string text;
    for (std::size_t i = 0; i < prop.Names.size(); ++i) {
      if ((bits & (std::int64_t{1} << i)) == 0) continue;
      if (!text.empty()) text += ", ";
      text += prop.Names[i];
    }
    return "[" + text + "]";
  }

  void WriteBytes(const TBytes& bytes, const std::string& name, int depth) {
    if (bytes.empty()) return;
    Line(depth, name + " = {");
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerLine) {
      std::string digits;
      for (std::size_t i = start; i < bytes.size() && i < start + kBytesPerLine; ++i) {
        digits += Hex(bytes[i]);
      }
      Line(depth + 1, digits);
    }
    Line(depth, "}");
  }

  void WriteObject(const TObject* value, const std::string& name, int depth) {
    if (value == nullptr) return;
    if (Is<TStrings>(value)) {
      WriteStrings(static_cast<const TStrings&>(*value), name, depth);
    } else if (Is<TCollection>(value)) {
      WriteCollection(static_cast<const TCollection&>(*value), name, depth);
    } else if (Is<TComponent>(value)) {
      WriteReference(static_cast<const TComponent&>(*value), name, depth);
    } else {
      WriteProperties(*value, name + ".", depth);
    }
  }

  void WriteStrings(const TStrings& strings, const std::string& name, int depth) {
    if (strings.Count() == 0) return;
    Line(depth, name + " = (");
    for (int i = 0; i < strings.Count(); ++i) Line(depth + 1, Quote(strings.Strings(i)));
    Line(depth, ")");
  }

  void WriteCollection(const TCollection& collection, const std::string& name, int depth) {
    if (collection.Count() == 0) return;
    Line(depth, name + " = <");
    const std::string outerPath = FItemPath;
    for (int i = 0; i < collection.Count(); ++i) {
      // An item's properties are written without a prefix, but kept handlers are found
      // under the item's path (Columns.Item0.OnClick), as the reader reports it.
      FItemPath = outerPath + name + ".Item" + std::to_string(i) + ".";
      Line(depth + 1, "item");
      WriteProperties(*collection.Items(i), "", depth + 2);
      Line(depth + 1, "end");
    }
    FItemPath = outerPath;
    Line(depth, ">");
  }

  // Only what the reader can find again: the root, or a named component that it owns.
  void WriteReference(const TComponent& component, const std::string& name, int depth) {
    const bool findable = &component == &FRoot || component.Owner() == &FRoot;
    if (findable && !component.Name().empty()) Line(depth, name + " = " + component.Name());
  }

  TComponent& FRoot;
  const TFormWriteOptions& FOptions;
  const TPropInfo* FNameProp;
  const TComponent* FComponent = nullptr;  // the component whose block is being written
  std::string FItemPath;  // the path of the collection item being written, "" outside items
  std::string FText;
};

}  // namespace

std::string WriteForm(TComponent& root, const TFormWriteOptions& options) {
  TWritingScope writing(root);
  return TFormWriter(root, options).Write();
}

}  // namespace vessa
