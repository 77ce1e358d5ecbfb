#pragma once

// Writes the fields of a language file into memory, mirroring TvLangReader method for
// method. A value the format cannot hold (a byte string over 255 bytes, a header text over
// its capacity in characters, a count over 65,535) is refused with ELangFileLimit, naming the file,
// the value, the section and the offset; since the file is built in memory first, nothing has
// reached the disk then.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vessa {

class TvLangWriter {
 public:
  // `fileName` is only named in messages.
  explicit TvLangWriter(std::string fileName);

  void BeginSection(std::string_view section) { FSection = section; }
  std::string_view Section() const { return FSection; }
  std::size_t Offset() const { return FBytes.size(); }

  void WriteByte(std::uint8_t value);
  void WriteChar(char value);
  void WriteWord(std::uint16_t value);
  void WriteInt32(std::int32_t value);
  void WriteLongWord(std::uint32_t value);
  // Exactly the bytes of `bytes`, no length byte.
  void WriteBytes(std::string_view bytes);
  // A length byte and the bytes; `what` names the value in a refusal.
  void WriteByteString(std::string_view text, std::string_view what);
  // A header text field: refused above `capacity` characters or 255 bytes. `item` numbers an
  // array element, or -1.
  void WriteText(std::string_view text, std::size_t capacity, std::string_view field,
                 int item = -1);
  // A 16-bit count; `what` names the list in a refusal.
  void WriteCount(std::size_t count, std::string_view what);
  // Refuses `value` above `limit`, naming `what`.
  void CheckLimit(std::size_t value, std::size_t limit, std::string_view what);
  // The mirror of the reader's Skip: `count` zero bytes.
  void WriteZeros(std::size_t count);

  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(FBytes); }

  // Refuses the file with `what` at the current offset.
  [[noreturn]] void Refuse(std::string_view what) const;

 private:
  // The one place that grows the output: room for `count` more bytes, given to fill.
  std::uint8_t* Put(std::size_t count);

  std::vector<std::uint8_t> FBytes;
  std::string FFileName;
  std::string_view FSection;
};

}  // namespace vessa
