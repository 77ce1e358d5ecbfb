#pragma once

// The language file format in one place: its signature, versions, limits, entry sizes and
// the order of its sections. The reader (LangFile.cpp), the writer (LangFileEdit.cpp), the
// field readers and writers (LangReader, LangWriter) and lngtool's JSON form take their
// constants from here. All numbers are little-endian.
//
// Sections, in file order (each name is the one messages give, LangFormat::Section):
//   header                               Magic, Version, then the fields of
//                                        VisitHeaderFields (langfile/LangHeader.h)
//   reserved block after the header      ReservedAfterHeader zero bytes
//   font table                           a byte, an int32 count, then per font a byte
//                                        string name, a 16-bit size and a style byte
//   reserved block after the font table  ReservedAfterFonts zero bytes
//   name list                            a 16-bit count of byte strings
//   property index                       a 16-bit count of components, each a byte string
//                                        key and a 16-bit count of (byte string path,
//                                        16-bit identifier), both in ascending order
//   identifier table                     a 16-bit count of (16-bit identifier, string
//                                        offset of OffsetSize bytes, 16-bit font number),
//                                        in ascending identifier order
//   string pool                          zero-terminated strings up to the end of the file
//
// A byte string is a length byte and that many bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vessa {

namespace LangFormat {

inline constexpr std::string_view Magic = "LF";
// 2-byte string offsets; read, never written.
inline constexpr std::string_view Version150 = "1.50";
// 4-byte string offsets; the version every file is written in. Any other four bytes are read
// as this one.
inline constexpr std::string_view Version200 = "2.00";

// The size of a string offset in the identifier table of a file of `version`.
constexpr int OffsetSize(std::string_view version) { return version == Version150 ? 2 : 4; }
// The size of one identifier table entry: identifier, offset and font number.
constexpr std::size_t IdentEntrySize(int offsetSize) {
  return 4 + static_cast<std::size_t>(offsetSize);
}

// The little-endian numbers that start at `bytes`.
inline std::uint16_t WordAt(const char* bytes) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LongWordAt(const char* bytes) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The longest byte string: its length is one byte.
inline constexpr std::size_t ByteStringLimit = 255;
// The most entries a 16-bit count can give.
inline constexpr std::size_t CountLimit = 65535;
// The largest identifier; a file that holds it has none left for a new text.
inline constexpr std::uint16_t LastIdent = 65535;

inline constexpr std::size_t ReservedAfterHeader = 10;
inline constexpr std::size_t ReservedAfterFonts = 20;

// The fewest bytes an entry can take: a font (empty name, size, style), a name (its length
// byte), a component or a property (an empty byte string and a 16-bit number).
inline constexpr std::size_t LeastFontBytes = 4;
inline constexpr std::size_t LeastNameBytes = 1;
inline constexpr std::size_t LeastCompBytes = 3;
inline constexpr std::size_t LeastPropBytes = 3;

// The names of the sections, in file order, as messages give them.
namespace Section {
inline constexpr std::string_view Header = "header";
inline constexpr std::string_view AfterHeader = "reserved block after the header";
inline constexpr std::string_view Fonts = "font table";
inline constexpr std::string_view AfterFonts = "reserved block after the font table";
inline constexpr std::string_view Names = "name list";
inline constexpr std::string_view PropIndex = "property index";
inline constexpr std::string_view Idents = "identifier table";
inline constexpr std::string_view Pool = "string pool";
}  // namespace Section

}  // namespace LangFormat

// Capacities of the header's text fields. Magic and Version are bytes; every other capacity
// counts characters, as CharacterCount does, so that a UTF-8 locale keeps its names whole
// ("воскресенье" is 11 characters in 22 bytes). The length byte caps every text at
// ByteStringLimit bytes besides (FitsHeaderText, langfile/LangHeader.h). A file never holds a
// longer text.
namespace LangCapacity {
inline constexpr std::size_t Magic = 2;
inline constexpr std::size_t Version = 4;
inline constexpr std::size_t CurrencyString = 10;
inline constexpr std::size_t ShortDateFormat = 12;
inline constexpr std::size_t LongDateFormat = 30;
inline constexpr std::size_t TimeAmPm = 6;     // TimeAMString and TimePMString
inline constexpr std::size_t TimeFormat = 20;  // ShortTimeFormat and LongTimeFormat
inline constexpr std::size_t ShortName = 6;    // each short month and day name
inline constexpr std::size_t LongName = 20;    // each long month and day name
inline constexpr std::size_t ExtraName = 10;
}  // namespace LangCapacity

}  // namespace vessa
