#include "langfile/LangReader.h"

#include "langfile/LangFileErrors.h"
#include "langfile/LangHeader.h"
#include "platform/runtime/Concat.h"

namespace vessa {

namespace {

std::string FieldName(std::string_view field, int item) {
  std::string name(field);
  if (item >= 0) name += Concat({"[", std::to_string(item + 1), "]"});
  return name;
}

}  // namespace

TvLangReader::TvLangReader(std::span<const std::uint8_t> bytes, std::string fileName,
                           TLangFileProblems* problems)
    : FBytes(bytes), FFileName(std::move(fileName)), FProblems(problems) {}

void TvLangReader::RefuseShort() {
  ReportFatal(FOffset, std::string(FSection) + " ends early");
  throw ELangFileDamaged(FFileName, FSection, FOffset);
}

std::string TvLangReader::ReadText(std::size_t capacity, std::string_view field, int item) {
  const std::size_t start = FOffset;
  const std::string_view text = ReadByteString();
  // A text no longer in bytes than its capacity fits whatever it holds, as it always has.
  if (text.size() <= capacity || FitsHeaderText(text, capacity)) return std::string(text);
  const std::string_view kept = CutHeaderText(text, capacity);
  if (Diagnosing()) {
    Report(start, FieldName(field, item) + " is " + std::to_string(CharacterCount(text)) +
                      " characters, above its capacity of " + std::to_string(capacity) +
                      "; its first " + std::to_string(CharacterCount(kept)) +
                      " characters are kept");
  }
  return std::string(kept);
}

std::uint16_t TvLangReader::ReadCount(std::size_t leastBytesEach) {
  const std::uint16_t count = ReadWord();
  RequireEntries(count, leastBytesEach);
  return count;
}

void TvLangReader::RequireEntries(std::size_t count, std::size_t leastBytesEach) {
  // Counts are at most 2^31 and entries a few bytes, so the product cannot overflow.
  Require(count * leastBytesEach);
}

void TvLangReader::SkipStringWordEntries(std::size_t count) {
  // The longest entry: a length byte, 255 bytes and the word.
  constexpr std::size_t kLongest = 1 + LangFormat::ByteStringLimit + sizeof(std::uint16_t);
  const std::uint8_t* bytes = FBytes.data();
  for (std::size_t i = 0; i < count; ++i) {
    // Far from the end, no entry can leave the bytes: one addition per entry, which is all a
    // property index of tens of thousands of paths costs a load.
    if (Left() >= kLongest) {
      FOffset += 1 + std::size_t{bytes[FOffset]} + 2;
    } else {
      Skip(ReadByte());
      Skip(sizeof(std::uint16_t));
    }
  }
}

std::string_view TvLangReader::ReadRest() { return ReadBytes(Left()); }

void TvLangReader::Report(std::size_t offset, std::string message) {
  Report(FSection, offset, std::move(message));
}

void TvLangReader::Report(std::string_view section, std::size_t offset, std::string message) {
  if (FProblems) FProblems->push_back({std::string(section), offset, std::move(message), false});
}

void TvLangReader::ReportFatal(std::size_t offset, std::string message) {
  if (FProblems) FProblems->push_back({std::string(FSection), offset, std::move(message), true});
}

}  // namespace vessa
