#include "platform/runtime/Text.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vessa {

namespace {

// Bytes that do not start a well-formed character sort after every code point, each as itself.
constexpr UChar32 kFirstRawByte = 0x110000;

bool IsAscii(char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }

// Reads the character at `i` and advances past it; an ill-formed byte is read alone.
UChar32 NextFolded(std::string_view s, std::size_t& i) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  const auto length = static_cast<int32_t>(s.size());
  auto pos = static_cast<int32_t>(i);
  const int32_t start = pos;
  UChar32 c;
  U8_NEXT(bytes, pos, length, c);
  if (c < 0) {
    pos = start + 1;
    c = kFirstRawByte + bytes[start];
  } else {
    c = u_foldCase(c, U_FOLD_CASE_DEFAULT);
  }
  i = static_cast<std::size_t>(pos);
  return c;
}

// The number of bytes of the well-formed character at `i`, or 1 for a byte that begins none.
std::size_t CharacterLengthAt(std::string_view s, std::size_t i) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  auto pos = static_cast<int32_t>(i);
  UChar32 c;
  U8_NEXT(bytes, pos, static_cast<int32_t>(s.size()), c);
  return c < 0 ? 1 : static_cast<std::size_t>(pos) - i;
}

// The number of bytes of the character that a lead byte announces.
std::size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

// The number of leading bytes `a` and `b` share, compared a word at a time.
std::size_t CommonPrefixLength(std::string_view a, std::string_view b) {
  const std::size_t length = std::min(a.size(), b.size());
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + sizeof(std::uint64_t) <= length; i += sizeof(std::uint64_t)) {
      std::uint64_t x;
      std::uint64_t y;
      std::memcpy(&x, a.data() + i, sizeof x);
      std::memcpy(&y, b.data() + i, sizeof y);
      // The lowest differing bit lies in the first differing byte.
      if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
    }
  }
  while (i < length && a[i] == b[i]) ++i;
  return i;
}

// Lower-cases the ASCII letters of eight bytes that are all ASCII: a byte from 'A' to 'Z'
// gains 0x20. No sum carries into the next byte, since every byte is below 0x80.
std::uint64_t AsciiLower8(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t fromA = bytes + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = bytes + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t upper = (fromA ^ pastZ) & (0x80 * kOnes);
  return bytes | (upper >> 2);
}

constexpr std::uint64_t kAsciiHighBits = 0x8080808080808080;

// Writes to `out` the folded form of `text` that AnsiTextHash hashes, and gives its size: each
// character as its simple case folding, one byte when that is ASCII (so that a character folding to
// an ASCII letter, such as the Kelvin sign, reads as that letter) and four bytes otherwise; a byte
// that begins no well-formed character as itself after every code point, as AnsiCompareText orders
// it.
std::size_t FoldForHash(std::string_view text, unsigned char* out) {
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint64_t eight;
    if (i + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + i, sizeof eight);
      if ((eight & kAsciiHighBits) == 0) {
        eight = AsciiLower8(eight);
        std::memcpy(out + used, &eight, sizeof eight);
        used += sizeof eight;
        i += sizeof eight;
        continue;
      }
    }
    if (IsAscii(text[i])) {
      out[used++] = static_cast<unsigned char>(AsciiLower(text[i++]));
      continue;
    }
    const UChar32 c = NextFolded(text, i);
    if (c < 0x80) {
      out[used++] = static_cast<unsigned char>(c);
    } else {
      for (int shift = 0; shift < 32; shift += 8) {
        out[used++] = static_cast<unsigned char>(static_cast<std::uint32_t>(c) >> shift);
      }
    }
  }
  return used;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * 0x9E3779B97F4A7C15;
  return h ^ (h >> 29);
}

// The bytes of `text` from `from` to its end (fewer than eight) as one word, the first byte
// lowest, as both hashes below take a tail, so that they agree on every machine. A text of
// eight bytes or more gives them in one load of its last eight.
std::uint64_t TailWord(const char* text, std::size_t size, std::size_t from) {
  const std::size_t count = size - from;
  if constexpr (std::endian::native == std::endian::little) {
    if (size >= sizeof(std::uint64_t)) {
      std::uint64_t last;
      std::memcpy(&last, text + size - sizeof last, sizeof last);
      return last >> (8 * (sizeof last - count));
    }
  }
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    value |= std::uint64_t{static_cast<unsigned char>(text[from + k])} << (8 * k);
  }
  return value;
}

std::uint64_t HashBytes(const unsigned char* bytes, std::size_t size) {
  std::uint64_t h = size;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    h = Mix(h, word);
  }
  if (i < size) h = Mix(h, TailWord(reinterpret_cast<const char*>(bytes), size, i));
  return Mix(h, 0);
}

// HashBytes of the lower-cased text, for a text that is all ASCII (its folded form), without
// writing that form down; false for any other text.
bool HashAscii(std::string_view text, std::uint64_t& hash) {
  std::uint64_t h = text.size();
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kAsciiHighBits) != 0) return false;
    h = Mix(h, AsciiLower8(word));
  }
  if (i < text.size()) {
    const std::uint64_t word = TailWord(text.data(), text.size(), i);
    if ((word & kAsciiHighBits) != 0) return false;
    h = Mix(h, AsciiLower8(word));
  }
  hash = Mix(h, 0);
  return true;
}

struct CaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

}  // namespace

std::string AnsiLowerCase(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && IsAscii(c);
  if (ascii) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open("", 0, &status));
  std::string lower(text.size() + 16, '\0');
  for (;;) {
    status = U_ZERO_ERROR;
    const int32_t length =
        ucasemap_utf8ToLower(map.get(), lower.data(), static_cast<int32_t>(lower.size()),
                             text.data(), static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      lower.resize(static_cast<std::size_t>(length));
      continue;
    }
    if (U_FAILURE(status)) return std::string(text);
    lower.resize(static_cast<std::size_t>(length));
    return lower;
  }
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  // Equal bytes fold alike, so the comparison starts where the bytes first differ, backed up to
  // a place where both texts are read in step. An ASCII byte is always a character of its own
  // (no sequence, well-formed or not, takes one in), so the place after it is such a place.
  std::size_t start = CommonPrefixLength(a, b);
  if (start == a.size() && start == b.size()) return 0;
  while (start > 0 && !IsAscii(a[start - 1])) --start;
  std::size_t i = start;
  std::size_t j = start;
  while (i < a.size() && j < b.size()) {
    if (IsAscii(a[i]) && IsAscii(b[j])) {
      const char x = AsciiLower(a[i++]);
      const char y = AsciiLower(b[j++]);
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    const UChar32 x = NextFolded(a, i);
    const UChar32 y = NextFolded(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

std::uint64_t AnsiTextHash(std::string_view text) {
  std::uint64_t hash;
  if (HashAscii(text, hash)) return hash;
  // A character takes at most four bytes folded, and an ASCII byte one.
  constexpr std::size_t kOnStack = 256;
  unsigned char onStack[kOnStack * 4];
  std::unique_ptr<unsigned char[]> onHeap;
  unsigned char* folded = onStack;
  if (text.size() > kOnStack) {
    onHeap = std::make_unique_for_overwrite<unsigned char[]>(text.size() * 4);
    folded = onHeap.get();
  }
  return HashBytes(folded, FoldForHash(text, folded));
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string_view CutToCapacity(std::string_view text, std::size_t capacity) {
  if (text.size() <= capacity) return text;
  // Step back over continuation bytes to the lead byte of the character that the capacity
  // falls into; a character has at most three of them, so a longer run is ill-formed text and
  // is cut where it stands. The character is kept whole when it ends within the capacity, as
  // it does when stray continuation bytes follow it.
  auto isContinuation = [&](std::size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  std::size_t start = capacity;
  while (start > 0 && capacity - start < 3 && isContinuation(start)) --start;
  if (isContinuation(start)) return text.substr(0, capacity);
  return text.substr(0, start + SequenceLength(text[start]) <= capacity ? capacity : start);
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += CharacterLengthAt(text, i)) ++count;
  return count;
}

std::string_view CutToCharacters(std::string_view text, std::size_t characters, std::size_t bytes) {
  std::size_t end = 0;
  for (std::size_t count = 0; count < characters && end < text.size(); ++count) {
    const std::size_t next = end + CharacterLengthAt(text, end);
    if (next > bytes) break;
    end = next;
  }
  return text.substr(0, end);
}

bool IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace vessa
