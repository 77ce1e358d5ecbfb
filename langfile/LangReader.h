#pragma once

// Reads the fields of a language file from a span of bytes. Every read goes through one
// bounds check, so a file that ends early can fail in one way only: ELangFileDamaged, naming
// the file, the current section and the offset of the field that is incomplete. Problems the
// reader tolerates go to an optional list (a diagnostic load).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "langfile/LangFileProblem.h"
#include "langfile/LangFormat.h"

namespace vessa {

class TvLangReader {
 public:
  // `bytes` and `problems` (may be null) must outlive the reader.
  TvLangReader(std::span<const std::uint8_t> bytes, std::string fileName,
               TLangFileProblems* problems = nullptr);

  // Names the section that the following reads belong to, for messages.
  void BeginSection(std::string_view section) { FSection = section; }
  std::string_view Section() const { return FSection; }
  const std::string& FileName() const { return FFileName; }
  std::size_t Offset() const { return FOffset; }
  std::size_t Left() const { return FBytes.size() - FOffset; }

  // The field reads are defined here so that they inline: a file holds tens of thousands
  // of fields.
  std::uint8_t ReadByte() { return static_cast<std::uint8_t>(*Take(1)); }
  char ReadChar() { return *Take(1); }
  std::uint16_t ReadWord() { return LangFormat::WordAt(Take(2)); }
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLongWord()); }
  std::uint32_t ReadLongWord() { return LangFormat::LongWordAt(Take(4)); }
  // Exactly `count` bytes, no length byte.
  std::string_view ReadBytes(std::size_t count) { return {Take(count), count}; }
  // A length byte and that many bytes, kept whole.
  std::string_view ReadByteString() { return ReadBytes(ReadByte()); }
  // A byte string read into a header text field: all its bytes are consumed, and a text
  // above `capacity` characters keeps its first `capacity` characters (a reported problem).
  // `item` numbers an element of an array field, -1 for a single field.
  std::string ReadText(std::size_t capacity, std::string_view field, int item = -1);
  // A 16-bit count of entries that take at least `leastBytesEach` bytes; a count that the
  // bytes left cannot hold is refused before anything is allocated for it.
  std::uint16_t ReadCount(std::size_t leastBytesEach);
  // Refuses the file unless `count` entries of at least `leastBytesEach` bytes can follow.
  void RequireEntries(std::size_t count, std::size_t leastBytesEach);
  void Skip(std::size_t count) { Take(count); }
  // Passes over `count` entries of a byte string and a 16-bit word each, as reading them
  // would: a file that ends within one is refused at the same offset.
  void SkipStringWordEntries(std::size_t count);
  // Every byte from here to the end.
  std::string_view ReadRest();

  // Whether problems are being collected; callers skip checks that only serve the report.
  bool Diagnosing() const { return FProblems != nullptr; }
  // Records a tolerated problem at `offset` in the current section, or in `section`.
  void Report(std::size_t offset, std::string message);
  void Report(std::string_view section, std::size_t offset, std::string message);
  // Records a problem that refuses the file (the caller raises the error).
  void ReportFatal(std::size_t offset, std::string message);

 private:
  // The one bounds check: gives the next `count` bytes and moves past them, or refuses the
  // file when fewer are left.
  const char* Take(std::size_t count) {
    Require(count);
    const auto* start = reinterpret_cast<const char*>(FBytes.data() + FOffset);
    FOffset += count;
    return start;
  }
  void Require(std::size_t count) {
    if (count > Left()) RefuseShort();
  }
  // Refuses a file that ends before the field being read.
  [[noreturn]] void RefuseShort();

  std::span<const std::uint8_t> FBytes;
  std::string FFileName;
  TLangFileProblems* FProblems;
  std::string_view FSection;
  std::size_t FOffset = 0;
};

}  // namespace vessa
