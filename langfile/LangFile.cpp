/*
 * Parses the bytes of a language file, section by section, into the header, font table, name list,
 * property index and identifier table, and answers look-ups on the result. Loading reads the whole
 * file into FBytes once. The property index and the identifier table then view those bytes where
 * they stand instead of copying them, so FBytes must stay until both are cleared. Every read goes
 * through one TvLangReader, whose position only moves forward in file order, so the Read steps
 * must run in the order Parse calls them. When the reader is diagnosing, extra checks report
 * order, range and cross-reference problems without stopping the load.
 */
#include "langfile/LangFile.h"

#include <cerrno>
#include <cstring>

#include "langfile/LangFileNameToPath.h"
#include "langfile/LangFormat.h"
#include "langfile/LangReader.h"
#include "platform/runtime/Concat.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

std::string Quoted(std::string_view text) { return Concat({"\"", text, "\""}); }

// Fills the header fields from the reader, in the order of VisitHeaderFields.
struct THeaderReader {
  // Held by reference: every call advances the same reader, so the order in which
  // VisitHeaderFields calls these is the order of the bytes.
  TvLangReader& Reader;

  void Text(std::string_view field, std::string& value, std::size_t capacity) {
    value = Reader.ReadText(capacity, field);
  }
  template <std::size_t N>
  void Texts(std::string_view field, std::array<std::string, N>& values, std::size_t capacity) {
    for (std::size_t i = 0; i < N; ++i) {
      // Each element of a text array is read with its index passed along with the field name.
      values[i] = Reader.ReadText(capacity, field, static_cast<int>(i));
    }
  }
  void Byte(std::string_view, std::uint8_t& value) { value = Reader.ReadByte(); }
  void Char(std::string_view, char& value) { value = Reader.ReadChar(); }
  void Word(std::string_view, std::uint16_t& value) { value = Reader.ReadWord(); }
  template <std::size_t N>
  void Int32s(std::string_view, std::array<std::int32_t, N>& values) {
    for (auto& value : values) value = Reader.ReadInt32();
  }
};

// Reports a key or path that breaks the ascending order the writer keeps.
void CheckOrder(TvLangReader& reader, std::size_t offset, std::string_view previous,
                std::string_view current, std::string_view what) {
  // A zero result is a repeated entry and a positive one a step backwards; a negative result is
  // the expected ascending step and reports nothing.
  const int order = AnsiCompareText(previous, current);
  if (order == 0) {
    reader.Report(offset, std::string(what) + " " + Quoted(current) + " is repeated");
  } else if (order > 0) {
    reader.Report(offset, std::string(what) + " " + Quoted(current) + " is out of order (after " +
                              Quoted(previous) + ")");
  }
}

}  // namespace

// Offset is where the identifier word stands in the file, so a report can point at it; Key and
// Path come from the reader built over FBytes.
struct TvLangFile::TFiledIdent {
  std::size_t Offset;
  std::uint16_t Ident;
  std::string_view Key;
  std::string_view Path;
};

TvLangFile::TvLangFile(std::string_view languageName)
    : TvLangFile(LangFileToRead(languageName), NoLoad) {
  // A derived class that loads differently constructs with NoLoad and calls Load itself, so
  // that its own Load runs.
  Load();
}

// Leaves FIsNew true, as for a new language, until a load reads something.
TvLangFile::TvLangFile(std::string path, TNoLoad) : FFileName(std::move(path)) {}

TvLangFile::~TvLangFile() = default;

TByteBuffer TvLangFile::ReadFileBytes() {
  std::unique_ptr<TFileStream> stream;
  try {
    // Opening succeeded, so the file exists; LoadBuffer sets FIsNew again from the size it reads.
    stream = std::make_unique<TFileStream>(FFileName, LoadMode());
    FIsNew = false;
  } catch (const EFOpenError& refused) {
    // Any failure to open, not only a missing file, leads to the attempt to create it.
    stream = CreateMissing(refused);
  }
  // A file just created reads as empty, which LoadBuffer takes as a new language.
  return stream->ReadAll();
}

std::unique_ptr<TFileStream> TvLangFile::CreateMissing(const EFOpenError& refused) const {
  // A missing file is a new language. CreateNew never empties or replaces a file that exists
  // but could not be opened (unreadable, or held by another process); that file's creation
  // error gives the reason it could not be opened.
  try {
    return std::make_unique<TFileStream>(FFileName, TFileMode::CreateNew);
  } catch (const EFCreateError& e) {
    // EEXIST means the file is there but refused opening, so the open error's reason is raised
    // under a create error; any other create failure propagates unchanged.
    if (e.ErrorCode() == EEXIST) throw EFCreateError(FFileName, refused.Reason());
    throw;
  }
}

void TvLangFile::Load() { LoadBuffer(ReadFileBytes(), nullptr); }

void TvLangFile::LoadFromBytes(std::span<const std::uint8_t> bytes, TLangFileProblems* problems) {
  // Copies into a buffer one byte longer whose last byte is zero: TvIdentTable::View needs a zero
  // byte after the pool, and the pool runs to the end of the file. Empty input gives a buffer
  // holding just that zero with Size 0.
  TByteBuffer copy{std::make_unique_for_overwrite<char[]>(bytes.size() + 1), bytes.size()};
  if (!bytes.empty()) std::memcpy(copy.Data.get(), bytes.data(), bytes.size());
  copy.Data[bytes.size()] = '\0';
  LoadBuffer(std::move(copy), problems);
}

void TvLangFile::LoadBuffer(TByteBuffer bytes, TLangFileProblems* problems) {
  // Empty bytes mark the object new and return before anything is cleared, so the fonts, index and
  // table held before stay as they were.
  FIsNew = bytes.Size == 0;
  if (FIsNew) return;
  // Nothing may view the bytes being replaced.
  FIdents.Clear();
  FProps.Clear();
  // Moved into FBytes before the reader is built, so the views the reader hands out point into the
  // buffer the object keeps.
  FBytes = std::move(bytes);
  TvLangReader reader({reinterpret_cast<const std::uint8_t*>(FBytes.Data.get()), FBytes.Size},
                      FFileName, problems);
  Parse(reader);
}

void TvLangFile::Parse(TvLangReader& reader) {
  // Fonts come before the identifier table, whose diagnostic check compares each font number with
  // FontCount.
  ReadHeader(reader);
  reader.BeginSection(LangFormat::Section::AfterHeader);
  reader.Skip(LangFormat::ReservedAfterHeader);
  ReadFonts(reader);
  reader.BeginSection(LangFormat::Section::AfterFonts);
  reader.Skip(LangFormat::ReservedAfterFonts);
  ReadNames(reader);
  // Filled only by a diagnostic load, in CheckPaths, and read by ReportMissingIdents at the end.
  std::vector<TFiledIdent> filed;
  ReadPropIndex(reader, filed);
  std::uint16_t identCount = 0;
  // The entries are only passed over here; they are viewed once the pool's start is known, since
  // the pool is the rest of the file after them.
  const std::size_t firstEntry = ReadIdentTable(reader, identCount);
  ReadStringPool(reader, firstEntry, identCount);
  // Runs last because FindIdent needs the viewed table.
  if (reader.Diagnosing()) ReportMissingIdents(reader, filed);
}

void TvLangFile::ReadHeader(TvLangReader& reader) {
  reader.BeginSection(LangFormat::Section::Header);
  const std::size_t start = reader.Offset();
  // A wrong magic is reported as fatal and then raised, so no later section is read.
  const std::string_view magic = reader.ReadBytes(LangCapacity::Magic);
  if (magic != LangFormat::Magic) {
    reader.ReportFatal(start, "the file does not begin with " + Quoted(LangFormat::Magic));
    throw Exception("Not a language file or old version (1.1)");
  }
  FHeader.Magic = std::string(magic);
  const std::size_t versionOffset = reader.Offset();
  FHeader.Version = reader.ReadBytes(LangCapacity::Version);
  // The version decides the width of each string offset in the identifier table, on which the
  // entry size in ReadIdentTable depends.
  FOffsetSize = LangFormat::OffsetSize(FHeader.Version);
  if (reader.Diagnosing() && FHeader.Version != LangFormat::Version150 &&
      FHeader.Version != LangFormat::Version200) {
    reader.Report(versionOffset, "unknown version " + Quoted(FHeader.Version) +
                                     "; read with 4-byte string offsets");
  }
  THeaderReader fields{reader};
  VisitHeaderFields(FHeader, fields);
}

void TvLangFile::ReadFonts(TvLangReader& reader) {
  // Emptied first so that a second load does not append to the fonts of the first.
  ClearFonts();
  reader.BeginSection(LangFormat::Section::Fonts);
  FFontSectionByte = reader.ReadByte();
  const std::size_t countOffset = reader.Offset();
  const std::int32_t count = reader.ReadInt32();
  // A negative count is reported and leaves no fonts; the reader stays just past the count.
  if (count < 0) {
    if (reader.Diagnosing()) {
      reader.Report(countOffset, "font count " + std::to_string(count) + " is negative; no fonts");
    }
    return;
  }
  // The count is handed with the least bytes of a font to RequireEntries before the reserve sizes
  // the vector by it.
  reader.RequireEntries(static_cast<std::size_t>(count), LangFormat::LeastFontBytes);
  FFonts.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TvFontItem>();
    item->Name = reader.ReadByteString();
    item->Size = reader.ReadWord();
    item->Style = reader.ReadByte();
    FFonts.push_back(std::move(item));
  }
}

void TvLangFile::ReadNames(TvLangReader& reader) {
  reader.BeginSection(LangFormat::Section::Names);
  const std::uint16_t count = reader.ReadCount(LangFormat::LeastNameBytes);
  // Each name is copied into a std::string, so the list does not view FBytes.
  for (std::uint16_t i = 0; i < count; ++i) FNameList.Add(std::string(reader.ReadByteString()));
}

void TvLangFile::ReadPropIndex(TvLangReader& reader, std::vector<TFiledIdent>& filed) {
  reader.BeginSection(LangFormat::Section::PropIndex);
  // The index is given the buffer's start, so the path entries it records by offset below can be
  // found in FBytes.
  FProps.Clear(FBytes.Data.get());
  const std::uint16_t compCount = reader.ReadCount(LangFormat::LeastCompBytes);
  std::string_view previousKey;
  for (std::uint16_t c = 0; c < compCount; ++c) {
    const std::size_t keyOffset = reader.Offset();
    const std::string_view key = reader.ReadByteString();
    if (reader.Diagnosing() && c > 0) {
      CheckOrder(reader, keyOffset, previousKey, key, "component key");
    }
    // A view into FBytes, so it stays valid for the next key's comparison.
    previousKey = key;
    const std::uint16_t propCount = reader.ReadCount(LangFormat::LeastPropBytes);
    // A component whose last path was removed is stored with no paths; it stays in the
    // index, so that saving the file again writes it as it was.
    FProps.AddKey(key);
    const std::size_t firstPath = reader.Offset();
    // Either branch moves the reader past the same propCount entries of a path and an identifier
    // word; only the diagnostic one reads and records them.
    if (reader.Diagnosing()) {
      CheckPaths(reader, key, propCount, filed);
    } else {
      reader.SkipStringWordEntries(propCount);
    }
    // The paths are filed as their offset and count, and read from FBytes later, when looked up.
    FProps.AddFileEntries(firstPath, propCount);
  }
}

void TvLangFile::CheckPaths(TvLangReader& reader, std::string_view key, std::uint16_t count,
                            std::vector<TFiledIdent>& filed) {
  std::string_view previousPath;
  for (std::uint16_t p = 0; p < count; ++p) {
    const std::size_t pathOffset = reader.Offset();
    const std::string_view path = reader.ReadByteString();
    const std::size_t identOffset = reader.Offset();
    const std::uint16_t ident = reader.ReadWord();
    // Paths are compared only within one component; the first path of each has nothing to follow.
    if (p > 0) CheckOrder(reader, pathOffset, previousPath, path, "property path");
    filed.push_back({identOffset, ident, key, path});
    previousPath = path;
  }
}

std::size_t TvLangFile::ReadIdentTable(TvLangReader& reader, std::uint16_t& count) {
  reader.BeginSection(LangFormat::Section::Idents);
  const std::size_t entrySize = LangFormat::IdentEntrySize(FOffsetSize);
  // The count is a 16-bit word, so count times entrySize below cannot overflow std::size_t.
  count = reader.ReadCount(entrySize);
  const std::size_t firstEntry = reader.Offset();
  // The entries are read where they stand, when asked for.
  if (reader.Diagnosing()) {
    CheckIdentTable(reader, count);
  } else {
    reader.Skip(count * entrySize);
  }
  return firstEntry;
}

void TvLangFile::CheckIdentTable(TvLangReader& reader, std::uint16_t count) {
  // Starts at 0 but is compared only from the second entry on, so a first identifier 0 is not
  // reported.
  std::uint16_t previous = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::size_t entryOffset = reader.Offset();
    const std::uint16_t current = reader.ReadWord();
    reader.Skip(static_cast<std::size_t>(FOffsetSize));
    const std::uint16_t font = reader.ReadWord();
    const std::string ident = "identifier " + std::to_string(current);
    // Equal and descending identifiers are reported apart, since FindIdent's binary search relies
    // on strictly ascending order.
    if (i > 0 && current == previous) {
      reader.Report(entryOffset, ident + " is repeated; a look-up finds either entry");
    } else if (i > 0 && current < previous) {
      reader.Report(entryOffset, ident + " is out of order (after " + std::to_string(previous) +
                                     "); look-ups may miss it");
    }
    // FontCount is known here because ReadFonts ran before this section.
    if (font > FontCount()) {
      reader.Report(entryOffset, ident + " has font number " + std::to_string(font) +
                                     ", above the font count " + std::to_string(FontCount()) +
                                     "; no font");
    }
    previous = current;
  }
}

void TvLangFile::ReadStringPool(TvLangReader& reader, std::size_t firstEntryOffset,
                                std::uint16_t count) {
  reader.BeginSection(LangFormat::Section::Pool);
  const std::size_t poolStart = reader.Offset();
  // ReadRest takes every remaining byte as the pool; the entries are viewed at their offset in
  // FBytes.
  FIdents.View(FBytes.Data.get() + firstEntryOffset, count, FOffsetSize, reader.ReadRest());
  if (reader.Diagnosing()) CheckStringPool(reader, firstEntryOffset, poolStart);
}

void TvLangFile::CheckStringPool(TvLangReader& reader, std::size_t firstEntryOffset,
                                 std::size_t poolStart) const {
  // poolSize counts only the file's bytes after poolStart, not the zero byte the buffer holds past
  // them.
  const std::size_t poolSize = FBytes.Size - poolStart;
  const std::size_t entrySize = LangFormat::IdentEntrySize(FOffsetSize);
  for (int i = 0; i < IdentCount(); ++i) {
    const TvIdentRec rec = FIdents.At(i);
    // An offset at or past the pool's end reads as empty; otherwise a string whose end lands
    // exactly on FBytes.Size lacked its own zero byte. For a pool starting at 100 in a file of 110
    // bytes, offset 7 with string "abc" ends at 100 + 7 + 3 = 110 and is reported.
    if (rec.Offset >= poolSize) {
      reader.Report(
          LangFormat::Section::Idents, firstEntryOffset + static_cast<std::size_t>(i) * entrySize,
          "identifier " + std::to_string(rec.Ident) + " has offset " + std::to_string(rec.Offset) +
              ", outside the pool of " + std::to_string(poolSize) + " bytes; read as empty");
    } else if (poolStart + rec.Offset + rec.Str.size() == FBytes.Size) {
      // The string ran into the zero byte the buffer holds after the file's bytes.
      reader.Report(poolStart + rec.Offset, "the string of identifier " +
                                                std::to_string(rec.Ident) +
                                                " has no zero byte; cut at the end of the file");
    }
  }
}

void TvLangFile::ReportMissingIdents(TvLangReader& reader,
                                     const std::vector<TFiledIdent>& filed) const {
  for (const TFiledIdent& entry : filed) {
    // Each identifier the index names is looked up in the finished table; found ones report
    // nothing.
    if (FindIdent(entry.Ident) != -1) continue;
    reader.Report(LangFormat::Section::PropIndex, entry.Offset,
                  Quoted(entry.Key) + " " + Quoted(entry.Path) + " names identifier " +
                      std::to_string(entry.Ident) + ", which the identifier table lacks");
  }
}

void TvLangFile::ApplyLocale() const {
  // A default TLocaleCopy, unlike CaptureLocale's, which sets FitCapacity; it copies from the
  // header into FormatSettings.
  const TLocaleCopy copy;
  VisitLocaleFields(copy, FormatSettings, FHeader);
}

int TvLangFile::FindIdent(std::uint16_t ident) const {
  if (IdentCount() == 0) return -1;
  // An empty table returns before DensePosition; otherwise the dense position is tried first and
  // the binary search runs only where it gives -1.
  const int dense = FIdents.DensePosition(ident);
  return dense != -1 ? dense : SearchIdent(ident, 0, IdentCount() - 1);
}

int TvLangFile::SearchIdent(std::uint16_t ident, int low, int high) const {
  // A position outside the table raises, as Idents does; checked here, where it inlines,
  // since this runs for every text a program shows.
  const auto identAt = [this](int position) {
    // Bounds are checked on each probe because callers may pass any low and high.
    if (position < 0 || position >= IdentCount()) throw EListError();
    return FIdents.IdentAt(position);
  };
  // The loop stops when the range shrinks to one position or empties, and the final check settles
  // both. In 3, 5, 8, seeking 8: middle 1 holds 5, low becomes 2, and low == high == 2 holds 8,
  // giving 2. Seeking 4: middle 1 holds 5, high becomes 0, and position 0 holds 3, giving -1.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const std::uint16_t found = identAt(middle);
    if (found > ident) {
      high = middle - 1;
    } else if (found < ident) {
      low = middle + 1;
    } else {
      return middle;
    }
  }
  // When high is below low, as with high -1 for an empty table, the range is empty and the answer
  // is -1 without a probe.
  return low == high && identAt(low) == ident ? low : -1;
}

int TvLangFile::FindPropIdent(std::string_view key, std::string_view path) {
  // The key is looked up once; an unknown key gives -1 without searching paths.
  const TvPropList* comp = FProps.FindComp(key);
  return comp != nullptr ? FindPropIdent(*comp, path) : -1;
}

TvLangStr& TvLangFile::StrAt(int position) {
  // Every call moves the same FLangStr, so a reference got from an earlier call now shows the new
  // position.
  FLangStr.SetIndex(position);
  return FLangStr;
}

void TvLangFile::ClearFonts() { FFonts.clear(); }

TvFontItem& TvLangFile::Fonts(int index) {
  if (index < 0 || index >= FontCount()) throw EListError();
  return *FFonts[static_cast<std::size_t>(index)];
}

const TvFontItem& TvLangFile::Fonts(int index) const {
  // Shares the bounds check of the non-const overload, which changes nothing.
  return const_cast<TvLangFile*>(this)->Fonts(index);
}

TvIdentRec TvLangFile::Idents(int index) const {
  if (index < 0 || index >= IdentCount()) throw EListError();
  TvIdentRec copy = FIdents.At(index);
  // The string is rebuilt from its bytes, so the copy owns them rather than viewing FBytes or the
  // table's records.
  copy.Str = TvLangText(copy.Str.Bytes());
  return copy;
}

}  // namespace vessa
