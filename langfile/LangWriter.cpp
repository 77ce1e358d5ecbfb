/*
 * Implements the writer's growing buffer and its checked field writes: each write takes its room
 * from Put, which grows the buffer through Grow and Resize, and a value the format cannot hold is
 * refused before any of its bytes are written. TakeBytes hands the buffer over with a trailing
 * zero byte and leaves the writer empty.
 */
#include "langfile/LangWriter.h"

#include <algorithm>
#include <cstring>

#include "langfile/LangFileErrors.h"
#include "langfile/LangFormat.h"
#include "langfile/LangHeader.h"
#include "platform/runtime/Concat.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// How much of an offending value a refusal quotes.
constexpr std::size_t kQuoteLength = 40;

std::string Quote(std::string_view text) {
  const std::string_view shown = CutToCapacity(text, kQuoteLength);
  // A value longer than kQuoteLength characters is shown cut, with an ellipsis inside the closing
  // quote.
  return Concat({"\"", shown, shown.size() < text.size() ? "...\"" : "\""});
}

}  // namespace

TvLangWriter::TvLangWriter(std::string fileName) : FFileName(std::move(fileName)) {}

void TvLangWriter::Refuse(std::string_view what) const {
  // Every caller refuses before writing the field, so Offset names where the refused field would
  // have started.
  throw ELangFileLimit(FFileName, FSection, Offset(), what);
}

// Doubles the capacity, or jumps straight to what the write needs: capacity 16, 10 used and a
// 40-byte write give max(32, 50) = 50.
void TvLangWriter::Grow(std::size_t count) { Resize(std::max(FCapacity * 2, FUsed + count)); }

void TvLangWriter::Reserve(std::size_t count) {
  // The extra byte is the zero that TakeBytes appends; with it, Reserve(100) and then 100 bytes of
  // writes allocate only once.
  if (count + 1 > FCapacity) Resize(count + 1);
}

void TvLangWriter::Resize(std::size_t capacity) {
  auto larger = std::make_unique_for_overwrite<char[]>(capacity);
  // Only the written prefix is copied; the rest stays unfilled until Put gives it out.
  if (FUsed != 0) std::memcpy(larger.get(), FBytes.get(), FUsed);
  FBytes = std::move(larger);
  FCapacity = capacity;
}

TByteBuffer TvLangWriter::TakeBytes() {
  // A byte buffer ends in a zero byte beyond its size.
  if (FUsed == FCapacity) Grow(1);
  FBytes[FUsed] = '\0';
  TByteBuffer bytes{std::move(FBytes), FUsed};
  // With both counts at zero, the next write finds no room and allocates a fresh buffer.
  FCapacity = 0;
  FUsed = 0;
  return bytes;
}

void TvLangWriter::WriteBytes(std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(Put(bytes.size()), bytes.data(), bytes.size());
}

void TvLangWriter::WriteByteString(std::string_view text, std::string_view what) {
  if (text.size() > LangFormat::ByteStringLimit) {
    Refuse(std::string(what) + " " + Quote(text) + " is " + std::to_string(text.size()) +
           " bytes long; a language file holds at most " +
           std::to_string(LangFormat::ByteStringLimit));
  }
  WriteByte(static_cast<std::uint8_t>(text.size()));
  WriteBytes(text);
}

void TvLangWriter::WriteText(std::string_view text, std::size_t capacity, std::string_view field,
                             int item) {
  // A text over 255 bytes skips this check and is refused by WriteByteString with its byte length;
  // a shorter one is refused here when it has more characters than its capacity.
  if (!FitsHeaderText(text, capacity) && text.size() <= LangFormat::ByteStringLimit) {
    std::string name(field);
    if (item >= 0) name += Concat({"[", std::to_string(item + 1), "]"});
    Refuse(name + " " + Quote(text) + " is " + std::to_string(CharacterCount(text)) +
           " characters long; its capacity is " + std::to_string(capacity));
  }
  WriteByteString(text, field);
}

void TvLangWriter::CheckLimit(std::size_t value, std::size_t limit, std::string_view what) {
  if (value > limit) {
    Refuse(std::string(what) + " is " + std::to_string(value) + "; a language file holds at most " +
           std::to_string(limit));
  }
}

void TvLangWriter::WriteCount(std::size_t count, std::string_view what) {
  CheckLimit(count, LangFormat::CountLimit, what);
  WriteWord(static_cast<std::uint16_t>(count));
}

void TvLangWriter::WriteZeros(std::size_t count) { std::memset(Put(count), 0, count); }

}  // namespace vessa
