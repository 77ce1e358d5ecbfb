#pragma once

// Writes the fields of a language file into memory, mirroring TvLangReader method for
// method. A value the format cannot hold (a byte string over 255 bytes, a header text over
// its capacity in characters, a count over 65,535) is refused with ELangFileLimit, naming the file,
// the value, the section and the offset; since the file is built in memory first, nothing has
// reached the disk then.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Streams.h"

namespace vessa {

class TvLangWriter {
 public:
  // `fileName` is only named in messages.
  explicit TvLangWriter(std::string fileName);

  void BeginSection(std::string_view section) { FSection = section; }
  std::string_view Section() const { return FSection; }
  std::size_t Offset() const { return FUsed; }

  // Defined here so that they inline, as the reader's are: a file holds tens of thousands of
  // fields.
  void WriteByte(std::uint8_t value) { *Put(1) = value; }
  void WriteChar(char value) { *Put(1) = static_cast<std::uint8_t>(value); }
  void WriteWord(std::uint16_t value) {
    std::uint8_t* p = Put(2);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
  }
  void WriteInt32(std::int32_t value) { WriteLongWord(static_cast<std::uint32_t>(value)); }
  void WriteLongWord(std::uint32_t value) {
    std::uint8_t* p = Put(4);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
  }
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
  // Room for the next `count` bytes, for a caller that fills every one of them in place
  // before the next write.
  std::uint8_t* WriteInPlace(std::size_t count) { return Put(count); }

  // Room for `count` bytes in all and the zero byte TakeBytes puts after them, so that
  // writing that many allocates once.
  void Reserve(std::size_t count);
  // The bytes written; the writer is empty after.
  TByteBuffer TakeBytes();

  // Refuses the file with `what` at the current offset.
  [[noreturn]] void Refuse(std::string_view what) const;

 private:
  // The one place that grows the output: room for `count` more bytes, given to fill.
  std::uint8_t* Put(std::size_t count) {
    if (count > FCapacity - FUsed) Grow(count);
    auto* room = reinterpret_cast<std::uint8_t*>(FBytes.get()) + FUsed;
    FUsed += count;
    return room;
  }
  void Grow(std::size_t count);
  void Resize(std::size_t capacity);

  // Not zero-filled first: every byte is written before it is given out. The first FUsed of
  // FCapacity bytes are written.
  std::unique_ptr<char[]> FBytes;
  std::size_t FCapacity = 0;
  std::size_t FUsed = 0;
  std::string FFileName;
  std::string_view FSection;
};

}  // namespace vessa
