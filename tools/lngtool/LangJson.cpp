/*
 * Converts a language file to an ordered JSON object and back. Writing passes every text through
 * EncodeText, which falls back to hex bytes. Reading walks the JSON with TJsonIn, which carries
 * the JSON path for messages, checks types and ranges, and records the members asked for so that
 * RequireNoOthers can refuse the rest. Header and locale fields go through VisitHeaderFields or
 * VisitLocaleFields with one visitor per direction, so both directions see the same fields in the
 * same order. LangFileFromJson fills a new TLangDocument in section order: header, font section
 * byte, fonts, names, properties, then identifiers.
 */
#include "tools/lngtool/LangJson.h"

#include <array>
#include <cstdio>
#include <limits>
#include <set>
#include <vector>

#include "langfile/LangFormat.h"
#include "langfile/LangHeader.h"
#include "platform/runtime/Text.h"
#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

namespace {

// The size_t maximum stands for "none", both as a text capacity and as an exact item count.
constexpr std::size_t kNoCapacity = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kByteStringCapacity = LangFormat::ByteStringLimit;
constexpr std::size_t kMaxCount = LangFormat::CountLimit;

// Two upper-case digits per byte, so bytes 0xC0 0xFF give "C0FF". The cast to unsigned char keeps
// a byte above 0x7F from being printed as a negative int.
std::string ToHex(std::string_view bytes) {
  std::string hex;
  for (const char byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
    hex += pair;
  }
  return hex;
}

// Accepts either case and gives -1 for any other character, which HexBytes turns into a refusal.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A text as JSON: a string when its bytes convert to UTF-8 and back unchanged, else hex.
TJson EncodeText(std::string_view bytes, const TTextCodec& codec) {
  // The string form is kept only when converting back gives the same bytes, so reading the JSON
  // rebuilds them exactly; any difference falls back to hex.
  if (const auto utf8 = codec.ToUtf8(bytes)) {
    std::string refused;
    const auto back = codec.FromUtf8(*utf8, refused);
    if (back && *back == bytes) return *utf8;
  }
  return TJson{{"hex", ToHex(bytes)}};
}

// One JSON value with its path, read with the checks that the format asks for. Every
// refusal names the path.
class TJsonIn {
 public:
  // Holds `value` by reference, so the JSON must outlive this object and every TJsonIn made from
  // it by Member or Items.
  TJsonIn(const TJson& value, std::string path) : FValue(value), FPath(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw ELngTool(FPath + ": " + what, ExitProblems);
  }

  // The member `name` of this object, which must have it.
  TJsonIn Member(std::string_view name) {
    RequireType(FValue.is_object(), "an object");
    const auto found = FValue.find(name);
    const std::string path = FPath + "." + std::string(name);
    // The path is built first so that the refusal names the member, as in "$.Header.Version:
    // missing".
    if (found == FValue.end()) throw ELngTool(path + ": missing", ExitProblems);
    // Recording the name is what lets RequireNoOthers accept it, so a member must be read through
    // the same TJsonIn object that is checked later.
    FSeen.emplace(name);
    return TJsonIn(*found, path);
  }
  // Has does not mark the name as seen; a member it finds must still be read with Member, or
  // RequireNoOthers refuses it.
  bool Has(std::string_view name) const { return FValue.is_object() && FValue.contains(name); }

  // Refuses members that no Member call asked for, so that a misspelt name is not ignored.
  void RequireNoOthers() const {
    for (const auto& item : FValue.items()) {
      if (!FSeen.contains(item.key())) {
        throw ELngTool(FPath + "." + item.key() + ": unknown member", ExitProblems);
      }
    }
  }

  // The items of this array; at most `maxCount`, or exactly `exactCount` when that is given.
  std::vector<TJsonIn> Items(std::size_t maxCount, std::size_t exactCount = kNoCapacity) const {
    RequireType(FValue.is_array(), "an array");
    // The exact count is checked before the limit. For ExtraNames, which must have 7 items, an
    // array of 6 gives "has 6 items, expected 7".
    if (exactCount != kNoCapacity && FValue.size() != exactCount) {
      Fail("has " + std::to_string(FValue.size()) + " items, expected " +
           std::to_string(exactCount));
    }
    if (FValue.size() > maxCount) {
      Fail("has " + std::to_string(FValue.size()) + " items, above the format's limit of " +
           std::to_string(maxCount));
    }
    std::vector<TJsonIn> items;
    for (std::size_t i = 0; i < FValue.size(); ++i) {
      // Each item gets its own path with its index, as in "$.Idents[3]", and refers to the same
      // JSON.
      items.emplace_back(FValue[i], FPath + "[" + std::to_string(i) + "]");
    }
    return items;
  }

  std::uint64_t Unsigned(std::uint64_t max) const {
    RequireType(FValue.is_number_integer(), "an integer");
    // A negative integer is refused before get<std::uint64_t>, which would otherwise turn it into
    // a large unsigned value.
    if (FValue.is_number_integer() && !FValue.is_number_unsigned() &&
        FValue.get<std::int64_t>() < 0) {
      Fail(std::to_string(FValue.get<std::int64_t>()) + " is negative");
    }
    const auto value = FValue.get<std::uint64_t>();
    // Unsigned(0xFFFF) on 70000 fails with "70000 is above 65535", so the narrowing casts of its
    // callers lose nothing.
    if (value > max) Fail(std::to_string(value) + " is above " + std::to_string(max));
    return value;
  }

  std::int32_t Int32() const {
    RequireType(FValue.is_number_integer(), "an integer");
    // Unsigned JSON integers are read as 64-bit unsigned, so a value above the int64 range never
    // goes through a signed conversion; 3000000000 fails the 32-bit check.
    if (FValue.is_number_unsigned()) {
      const auto value = FValue.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        Fail(std::to_string(value) + " does not fit in 32 bits");
      }
      return static_cast<std::int32_t>(value);
    }
    const auto value = FValue.get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      Fail(std::to_string(value) + " does not fit in 32 bits");
    }
    return static_cast<std::int32_t>(value);
  }

  // A text: a string converted with the codec, or {"hex": "..."} taken as its bytes.
  std::string Text(const TTextCodec& codec, std::size_t capacity) const {
    // An object is taken as the hex form and anything else must be a string. The capacity then
    // counts the bytes that result, not UTF-8 characters.
    std::string bytes = FValue.is_object() ? HexBytes() : ConvertedString(codec);
    if (capacity != kNoCapacity && bytes.size() > capacity) {
      Fail(std::to_string(bytes.size()) + " bytes, above the capacity of " +
           std::to_string(capacity));
    }
    return bytes;
  }

  // A header text: its capacity counts characters as the reader counts them in the file's
  // bytes, and the length byte caps it at 255 bytes.
  std::string HeaderText(const TTextCodec& codec, std::size_t capacity) const {
    // The bytes are first capped at the byte-string limit, then FitsHeaderText checks them in
    // characters against the field's own capacity.
    std::string bytes = Text(codec, kByteStringCapacity);
    if (!FitsHeaderText(bytes, capacity)) {
      Fail(std::to_string(CharacterCount(bytes)) + " characters, above the capacity of " +
           std::to_string(capacity));
    }
    return bytes;
  }

  char Char(const TTextCodec& codec) const {
    const std::string bytes = Text(codec, kNoCapacity);
    // An empty text is refused, and so is a multi-byte one; this includes a character that the
    // code page turns into two bytes.
    if (bytes.size() != 1) Fail("must be one byte, is " + std::to_string(bytes.size()));
    return bytes[0];
  }

 private:
  void RequireType(bool ok, const std::string& expected) const {
    if (!ok) Fail("expected " + expected + ", found " + std::string(FValue.type_name()));
  }

  std::string ConvertedString(const TTextCodec& codec) const {
    RequireType(FValue.is_string(), "a string or {\"hex\": ...}");
    std::string refused;
    const auto bytes = codec.FromUtf8(FValue.get_ref<const std::string&>(), refused);
    if (!bytes) {
      // An empty code page is named UTF-8 in the message.
      Fail(refused + " has no place in " +
           (codec.CodePage().empty() ? std::string("UTF-8") : codec.CodePage()));
    }
    return *bytes;
  }

  std::string HexBytes() const {
    // The object must have exactly one member, "hex", holding a string; {"hex": "C0", "x": 1} is
    // refused.
    if (FValue.size() != 1 || !FValue.contains("hex") || !FValue["hex"].is_string()) {
      Fail("expected a string or {\"hex\": \"...\"}");
    }
    const auto& hex = FValue["hex"].get_ref<const std::string&>();
    // Digits come in pairs, so "C0F" is refused before any byte is made.
    if (hex.size() % 2 != 0) Fail("hex text of odd length");
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int high = HexDigit(hex[i]);
      const int low = HexDigit(hex[i + 1]);
      if (high < 0 || low < 0) Fail("\"" + hex.substr(i, 2) + "\" is not a hex byte");
      // For "C0", high 12 and low 0 give 12*16+0 = 192, the byte 0xC0.
      bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
  }

  const TJson& FValue;
  std::string FPath;
  std::set<std::string, std::less<>> FSeen;
};

// Writes header fields into a JSON object, in the order of VisitHeaderFields.
struct THeaderToJson {
  TJson& Out;
  const TTextCodec& Codec;

  // Capacities are ignored when writing; the file's text goes out as it stands.
  void Text(std::string_view field, const std::string& value, std::size_t) {
    Out[std::string(field)] = EncodeText(value, Codec);
  }
  template <std::size_t N>
  void Texts(std::string_view field, const std::array<std::string, N>& values, std::size_t) {
    TJson items = TJson::array();
    for (const auto& value : values) items.push_back(EncodeText(value, Codec));
    Out[std::string(field)] = std::move(items);
  }
  void Byte(std::string_view field, std::uint8_t value) { Out[std::string(field)] = value; }
  void Char(std::string_view field, char value) {
    Out[std::string(field)] = EncodeText(std::string_view(&value, 1), Codec);
  }
  void Word(std::string_view field, std::uint16_t value) { Out[std::string(field)] = value; }
  template <std::size_t N>
  void Int32s(std::string_view field, const std::array<std::int32_t, N>& values) {
    Out[std::string(field)] = values;
  }
};

// Reads header fields from a JSON object, in the order of VisitHeaderFields.
struct THeaderFromJson {
  TJsonIn& In;
  const TTextCodec& Codec;

  void Text(std::string_view field, std::string& value, std::size_t capacity) {
    // Reading each field through Member marks it as seen for the RequireNoOthers that ends
    // HeaderFromJson.
    value = In.Member(field).HeaderText(Codec, capacity);
  }
  template <std::size_t N>
  void Texts(std::string_view field, std::array<std::string, N>& values, std::size_t capacity) {
    const auto items = In.Member(field).Items(N, N);
    // Items(N, N) demands exactly N items, so the indexing stays in range.
    for (std::size_t i = 0; i < N; ++i) values[i] = items[i].HeaderText(Codec, capacity);
  }
  void Byte(std::string_view field, std::uint8_t& value) {
    // Unsigned has already checked the range, so the cast keeps the value exactly.
    value = static_cast<std::uint8_t>(In.Member(field).Unsigned(0xFF));
  }
  void Char(std::string_view field, char& value) { value = In.Member(field).Char(Codec); }
  void Word(std::string_view field, std::uint16_t& value) {
    value = static_cast<std::uint16_t>(In.Member(field).Unsigned(0xFFFF));
  }
  template <std::size_t N>
  void Int32s(std::string_view field, std::array<std::int32_t, N>& values) {
    const auto items = In.Member(field).Items(N, N);
    for (std::size_t i = 0; i < N; ++i) values[i] = items[i].Int32();
  }
};

TJson HeaderToJson(const TvLangHeader& header, const TTextCodec& codec) {
  TJson out = TJson::object();
  out["Magic"] = EncodeText(header.Magic, codec);
  out["Version"] = EncodeText(header.Version, codec);
  THeaderToJson fields{out, codec};
  VisitHeaderFields(header, fields);
  return out;
}

void HeaderFromJson(TJsonIn in, TvLangHeader& header, const TTextCodec& codec) {
  TJsonIn magic = in.Member("Magic");
  // Magic is compared with the constant and the constant is then stored, so any header this
  // function completes carries LangFormat::Magic.
  if (magic.Text(codec, kNoCapacity) != LangFormat::Magic) {
    magic.Fail("must be \"" + std::string(LangFormat::Magic) + "\"");
  }
  header.Magic = LangFormat::Magic;
  // Any four bytes are a version the reader accepts; the writer writes "2.00" whatever it is.
  header.Version = in.Member("Version").Text(codec, kNoCapacity);
  // The version must be exactly LangCapacity::Version bytes. Member is read again here only to
  // name its path in the refusal.
  if (header.Version.size() != LangCapacity::Version)
    in.Member("Version").Fail("must be four bytes");
  // Magic and Version are read before the visitor takes the remaining fields. RequireNoOthers
  // comes last so that every name read counts as seen.
  THeaderFromJson fields{in, codec};
  VisitHeaderFields(header, fields);
  in.RequireNoOthers();
}

TJson FontsToJson(const TvLangFile& file, const TTextCodec& codec) {
  TJson fonts = TJson::array();
  for (int i = 0; i < file.FontCount(); ++i) {
    const TvFontItem& font = file.Fonts(i);
    fonts.push_back(
        {{"Name", EncodeText(font.Name, codec)}, {"Size", font.Size}, {"Style", font.Style}});
  }
  return fonts;
}

void FontsFromJson(const TJsonIn& in, TLangDocument& file, const TTextCodec& codec) {
  // Fonts are capped at the int32 maximum rather than the format's count limit, matching the int
  // index that AppendFont gives.
  for (TJsonIn font : in.Items(std::numeric_limits<std::int32_t>::max())) {
    std::string name = font.Member("Name").Text(codec, kByteStringCapacity);
    const auto size = static_cast<std::uint16_t>(font.Member("Size").Unsigned(0xFFFF));
    const auto style = static_cast<std::uint8_t>(font.Member("Style").Unsigned(0xFF));
    font.RequireNoOthers();
    // Fonts are appended in JSON order, so item n-1 becomes font number n, and equal fonts stay
    // separate.
    file.AppendFont(std::move(name), size, style);
  }
}

TJson NamesToJson(const TvLangFile& file, const TTextCodec& codec) {
  TJson names = TJson::array();
  const TStringList& list = file.NameList();
  for (int i = 0; i < list.Count(); ++i) names.push_back(EncodeText(list.Strings(i), codec));
  return names;
}

void NamesFromJson(const TJsonIn& in, TLangDocument& file, const TTextCodec& codec) {
  for (const TJsonIn& name : in.Items(kMaxCount)) {
    // Each name is checked only against the byte-string limit; repeated names are added as they
    // come.
    file.NameList().Add(name.Text(codec, kByteStringCapacity));
  }
}

TJson PropsToJson(const TvLangFile& file, const TTextCodec& codec) {
  TJson comps = TJson::array();
  const TStringList& keys = file.Props().Comps();
  for (int c = 0; c < keys.Count(); ++c) {
    const TvPropList& list = file.Props().PropList(c);
    TJson paths = TJson::array();
    for (int p = 0; p < list.Count(); ++p) {
      paths.push_back({{"Path", EncodeText(list.Strings(p), codec)}, {"Ident", list.Idents(p)}});
    }
    comps.push_back({{"Component", EncodeText(keys.Strings(c), codec)}, {"Paths", paths}});
  }
  return comps;
}

// Files one component's paths. The index merges keys and paths that differ only in letter
// case; the JSON must not hold such pairs, or building would lose one silently.
void CompFromJson(TJsonIn comp, TLangDocument& file, const TTextCodec& codec) {
  TJsonIn keyIn = comp.Member("Component");
  const std::string key = keyIn.Text(codec, kByteStringCapacity);
  const auto paths = comp.Member("Paths").Items(kMaxCount);
  comp.RequireNoOthers();
  TvLangProps& props = file.Props();
  // Refuses a component already filed under the same key in any letter case, such as "form1" after
  // "Form1".
  if (props.Find(key, "") || props.CompIndex() != -1) {
    keyIn.Fail("\"" + key + "\" repeats a component (keys ignore letter case)");
  }
  // A component stored with no paths is kept as such.
  props.AddKey(key);
  for (TJsonIn entry : paths) {
    TJsonIn pathIn = entry.Member("Path");
    const std::string path = pathIn.Text(codec, kByteStringCapacity);
    const auto ident = static_cast<std::uint16_t>(entry.Member("Ident").Unsigned(0xFFFF));
    entry.RequireNoOthers();
    // Within one component, "button1.caption" after "Button1.Caption" is refused rather than
    // merged.
    if (props.Find(key, path)) {
      pathIn.Fail("\"" + path + "\" repeats a path of \"" + key + "\" (paths ignore letter case)");
    }
    props.Add(key, path, ident);
  }
}

TJson IdentsToJson(const TvLangFile& file, const TTextCodec& codec) {
  TJson idents = TJson::array();
  for (int i = 0; i < file.IdentCount(); ++i) {
    const TvIdentRec& rec = file.Idents(i);
    idents.push_back(
        {{"Ident", rec.Ident}, {"Font", rec.Font}, {"Str", EncodeText(rec.Str, codec)}});
  }
  return idents;
}

void IdentsFromJson(const TJsonIn& in, TLangDocument& file, const TTextCodec& codec) {
  for (TJsonIn entry : in.Items(kMaxCount)) {
    const auto ident = static_cast<std::uint16_t>(entry.Member("Ident").Unsigned(0xFFFF));
    const auto font = static_cast<std::uint16_t>(entry.Member("Font").Unsigned(0xFFFF));
    TJsonIn strIn = entry.Member("Str");
    // Str has no byte capacity; the only rule it must meet is the zero-byte check below.
    std::string str = strIn.Text(codec, kNoCapacity);
    entry.RequireNoOthers();
    // The pool ends each string at its first zero byte.
    if (str.find('\0') != std::string::npos) strIn.Fail("holds a zero byte, which ends a string");
    // Entries are appended in JSON order with their identifiers as given, repeats included, so
    // file order survives the round trip.
    file.AppendIdent(ident, std::move(str), font);
  }
}

}  // namespace

TJson LangFileToJson(const TvLangFile& file, const TTextCodec& codec) {
  TJson json = TJson::object();
  // Format is the first member written, and ordered_json keeps every member in the order it is
  // set.
  json["Format"] = kLangJsonFormat;
  if (!codec.CodePage().empty()) json["Codepage"] = codec.CodePage();
  json["Header"] = HeaderToJson(file.Header(), codec);
  json["FontSectionByte"] = file.FontSectionByte();
  json["Fonts"] = FontsToJson(file, codec);
  json["NameList"] = NamesToJson(file, codec);
  json["Props"] = PropsToJson(file, codec);
  json["Idents"] = IdentsToJson(file, codec);
  return json;
}

void LangFileFromJson(const TJson& json, TLangDocument& file, const TTextCodec& codec) {
  TJsonIn root(json, "$");
  TJsonIn format = root.Member("Format");
  // Format is read with a default codec, so its check does not depend on the file's code page.
  if (format.Text(TTextCodec(), kNoCapacity) != kLangJsonFormat) {
    format.Fail(std::string("must be \"") + kLangJsonFormat + "\"");
  }
  // Codepage is optional and does not choose the codec. Reading it checks that it is a text and
  // marks it seen, so the final RequireNoOthers accepts it.
  if (root.Has("Codepage")) root.Member("Codepage").Text(TTextCodec(), kNoCapacity);
  // Each section raises at its first bad value, so an error names the earliest failing value in
  // this order.
  HeaderFromJson(root.Member("Header"), file.Header(), codec);
  file.SetFontSectionByte(static_cast<std::uint8_t>(root.Member("FontSectionByte").Unsigned(0xFF)));
  FontsFromJson(root.Member("Fonts"), file, codec);
  NamesFromJson(root.Member("NameList"), file, codec);
  for (TJsonIn comp : root.Member("Props").Items(kMaxCount)) CompFromJson(comp, file, codec);
  IdentsFromJson(root.Member("Idents"), file, codec);
  root.RequireNoOthers();
}

TJson LocaleToJson(const TvLangHeader& header, const TTextCodec& codec) {
  TJson out = TJson::object();
  THeaderToJson fields{out, codec};
  // Only the locale fields are visited, so the object holds no Magic or Version.
  VisitLocaleFields(fields, header);
  return out;
}

void LocaleFromJson(const TJson& json, TvLangHeader& header, const TTextCodec& codec,
                    const std::string& where) {
  TJsonIn in(json, where);
  THeaderFromJson fields{in, codec};
  VisitLocaleFields(fields, header);
  // Magic and Version are not read here, so an object that carries them is refused as having
  // unknown members.
  in.RequireNoOthers();
}

}  // namespace vessa::lngtool
