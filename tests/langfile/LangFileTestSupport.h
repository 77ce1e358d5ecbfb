#pragma once

// Shared by the language file tests: a byte builder for hand-made files, a sample object with
// every field set, and whole-file reads and writes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "platform/runtime/Concat.h"
#include "platform/runtime/WorkingDirectory.h"
#include "tests/support/SampleHeader.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa::test {

using TBytes = std::vector<std::uint8_t>;

// Builds file bytes field by field, little-endian, as a hand-written file would have them.
class TByteBuilder {
 public:
  TByteBuilder& Byte(std::uint8_t value) {
    FBytes.push_back(value);
    return *this;
  }
  TByteBuilder& Word(std::uint16_t value) { return Byte(value & 0xFF).Byte(value >> 8); }
  TByteBuilder& Int32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return Word(v & 0xFFFF).Word(v >> 16);
  }
  TByteBuilder& Raw(std::string_view bytes) {
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A length byte and the bytes.
  TByteBuilder& Str(std::string_view text) {
    return Byte(static_cast<std::uint8_t>(text.size())).Raw(text);
  }
  TByteBuilder& Zeros(std::size_t count) {
    FBytes.insert(FBytes.end(), count, 0);
    return *this;
  }
  std::size_t Size() const { return FBytes.size(); }
  const TBytes& Bytes() const { return FBytes; }

 private:
  TBytes FBytes;
};

// The texts of a hand-made header that a test wants to set; the rest are empty.
struct THeaderTexts {
  std::string Version = "2.00";
  std::string CurrencyString;
  std::string FirstShortMonth;
};

inline THeaderTexts WithVersion(std::string version, std::string currencyString = "") {
  THeaderTexts texts;
  texts.Version = std::move(version);
  texts.CurrencyString = std::move(currencyString);
  return texts;
}

// A header with the given texts, fixed fields 1, 2, ',', '.', 2, '/', ':' and the
// extras 7 names "x1".."x7", values 1..7, word 0x1234, bytes 0xAB and 0xCD.
inline void AddHeader(TByteBuilder& b, const THeaderTexts& texts = {}) {
  b.Raw("LF").Raw(texts.Version).Str(texts.CurrencyString);
  b.Byte(1).Byte(2).Raw(",").Raw(".").Byte(2).Raw("/");
  b.Str("dd.mm.yy").Str("").Raw(":").Str("").Str("").Str("").Str("LT");
  b.Str(texts.FirstShortMonth);
  for (int i = 1; i < 12; ++i) b.Str(Concat({"M", std::to_string(i + 1)}));
  for (int i = 0; i < 12 + 7 + 7; ++i) b.Str("");
  for (int i = 0; i < 7; ++i) b.Str(Concat({"x", std::to_string(i + 1)}));
  for (int i = 0; i < 7; ++i) b.Int32(i + 1);
  b.Word(0x1234).Byte(0xAB).Byte(0xCD);
}

// A header and the sections up to the name list: no fonts, no names.
inline TByteBuilder FileStart(const THeaderTexts& texts = {}) {
  TByteBuilder b;
  AddHeader(b, texts);
  b.Zeros(10).Byte(0).Int32(0).Zeros(20).Word(0);
  return b;
}

inline TBytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The committed sample file's object, every field set to something other than its default:
// the sample header with extras, FontSectionByte, fonts (one with style bits 4 to 7), names, two
// components and four entries (one without a font, one with an empty string, one multi-byte).
inline void FillSample(TvLangFileEdit& file) {
  FillSampleHeader(file.Header());
  file.SetFontSectionByte(0x5A);
  file.AddFont("Tahoma", 8, {});
  file.AddFont("Arial", 12, {TFontStyle::fsBold, TFontStyle::fsItalic});
  file.Fonts(1).Style |= 0xF0;
  file.NameList().Add("Second");
  file.NameList().Add("First");
  file.AddPropStr(1, "Form1", "Caption", "Главное окно", 1);
  file.AddPropStr(2, "Form1", "Button1.Caption", "OK", 2);
  file.AddPropStr(3, "AboutBox", "Label1.Caption", "", 0);
  file.InsertIdent(21, "Выйти?", 0);
}

}  // namespace vessa::test
