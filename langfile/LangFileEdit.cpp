/*
 * Turns the in-memory language file back into bytes and changes its texts, fonts and index.
 * BuildFile writes the sections in the order TvLangFile::Parse reads them, always as Version200
 * with a 32-bit string offset per entry. Save commits the result through an atomic file stream,
 * while SaveToBytes returns it and leaves the object unchanged. Edits go through
 * FIdents.Records(), which turns a read table into records of its own, and InsertIdent places each
 * new identifier so that the ascending order FindIdent's binary search needs is kept. A checkpoint
 * copies the texts, the index and the font count so that RestoreTexts can put them back.
 */
#include "langfile/LangFileEdit.h"

#include <cstring>
#include <limits>

#include "langfile/LangFileNameToPath.h"
#include "langfile/LangFormat.h"
#include "langfile/LangWriter.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// Writes the header fields, in the order of VisitHeaderFields.
struct THeaderWriter {
  // Mirror of THeaderReader in LangFile.cpp: the same visitor walk writes each field where the
  // reader reads it.
  TvLangWriter& Writer;

  void Text(std::string_view field, const std::string& value, std::size_t capacity) {
    Writer.WriteText(value, capacity, field);
  }
  template <std::size_t N>
  void Texts(std::string_view field, const std::array<std::string, N>& values,
             std::size_t capacity) {
    for (std::size_t i = 0; i < N; ++i) {
      Writer.WriteText(values[i], capacity, field, static_cast<int>(i));
    }
  }
  void Byte(std::string_view, std::uint8_t value) { Writer.WriteByte(value); }
  void Char(std::string_view, char value) { Writer.WriteChar(value); }
  void Word(std::string_view, std::uint16_t value) { Writer.WriteWord(value); }
  template <std::size_t N>
  void Int32s(std::string_view, const std::array<std::int32_t, N>& values) {
    for (std::int32_t value : values) Writer.WriteInt32(value);
  }
};

}  // namespace

// Loaded here rather than by the base constructor, so the virtual calls reach this class's
// overrides.
TvLangFileEdit::TvLangFileEdit(std::string_view languageName)
    : TvLangFileEdit(LangFileNameToPath(languageName), NoLoad) {
  Load();
}

TvLangFileEdit::TvLangFileEdit(std::string path, TNoLoad) : TvLangFile(std::move(path), NoLoad) {}

void TvLangFileEdit::Save() {
  std::vector<std::uint32_t> offsets;
  // offsets receives each entry's position in the new pool, in table order.
  const TByteBuffer bytes = BuildFile(offsets);
  TAtomicFileStream stream(FFileName);
  stream.WriteBuffer(bytes.Data.get(), static_cast<std::int64_t>(bytes.Size));
  // If building or writing raises before Commit, the header and offsets below are not updated
  // either.
  stream.Commit();
  // The object now matches what was written: WriteHeader writes this magic and Version200 whatever
  // was loaded.
  FHeader.Magic = LangFormat::Magic;
  FHeader.Version = LangFormat::Version200;
  // Records copies a read table first, so the offsets are set in records that match offsets entry
  // for entry.
  std::vector<TvIdentRec>& records = FIdents.Records();
  for (std::size_t i = 0; i < records.size(); ++i) records[i].Offset = offsets[i];
  FIsNew = false;
}

std::vector<std::uint8_t> TvLangFileEdit::SaveToBytes() const {
  std::vector<std::uint32_t> offsets;
  // The same bytes as Save, but the header and offsets are left as they are.
  const TByteBuffer bytes = BuildFile(offsets);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.Data.get());
  return std::vector<std::uint8_t>(data, data + bytes.Size);
}

TByteBuffer TvLangFileEdit::BuildFile(std::vector<std::uint32_t>& offsets) const {
  TvLangWriter writer(FFileName);
  // The file loaded is the best guess at the size of the one saved: one allocation, mostly.
  writer.Reserve(FBytes.Size);
  WriteHeader(writer);
  writer.BeginSection(LangFormat::Section::AfterHeader);
  writer.WriteZeros(LangFormat::ReservedAfterHeader);
  WriteFonts(writer);
  writer.BeginSection(LangFormat::Section::AfterFonts);
  writer.WriteZeros(LangFormat::ReservedAfterFonts);
  WriteNames(writer);
  WritePropIndex(writer);
  // The pool's size is known from the table pass, so the pool can be written in place in one
  // piece.
  const std::size_t poolSize = WriteIdentTable(writer, offsets);
  writer.BeginSection(LangFormat::Section::Pool);
  WriteStringPool(writer, offsets, poolSize);
  return writer.TakeBytes();
}

void TvLangFileEdit::WriteHeader(TvLangWriter& writer) const {
  writer.BeginSection(LangFormat::Section::Header);
  writer.WriteBytes(LangFormat::Magic);
  writer.WriteBytes(LangFormat::Version200);
  THeaderWriter fields{writer};
  VisitHeaderFields(FHeader, fields);
}

void TvLangFileEdit::WriteFonts(TvLangWriter& writer) const {
  writer.BeginSection(LangFormat::Section::Fonts);
  writer.WriteByte(FFontSectionByte);
  // The count is written as a signed 32-bit number, as ReadFonts reads it.
  writer.CheckLimit(FFonts.size(), std::numeric_limits<std::int32_t>::max(), "the number of fonts");
  writer.WriteInt32(static_cast<std::int32_t>(FFonts.size()));
  for (const auto& font : FFonts) {
    writer.WriteByteString(font->Name, "font name");
    writer.WriteWord(font->Size);
    writer.WriteByte(font->Style);
  }
}

void TvLangFileEdit::WriteNames(TvLangWriter& writer) const {
  writer.BeginSection(LangFormat::Section::Names);
  writer.WriteCount(static_cast<std::size_t>(FNameList.Count()), "the number of names");
  for (int i = 0; i < FNameList.Count(); ++i) writer.WriteByteString(FNameList.Strings(i), "name");
}

void TvLangFileEdit::WritePropIndex(TvLangWriter& writer) const {
  writer.BeginSection(LangFormat::Section::PropIndex);
  const TStringList& comps = FProps.Comps();
  writer.WriteCount(static_cast<std::size_t>(comps.Count()), "the number of components");
  for (int c = 0; c < comps.Count(); ++c) {
    const std::string& key = comps.Strings(c);
    writer.WriteByteString(key, "component key");
    const TvPropList& props = FProps.PropList(c);
    writer.WriteCount(static_cast<std::size_t>(props.Count()),
                      "the number of properties of component \"" + key + "\"");
    for (int p = 0; p < props.Count(); ++p) {
      writer.WriteByteString(props.Strings(p), "property path");
      writer.WriteWord(props.Idents(p));
    }
  }
}

std::size_t TvLangFileEdit::WriteIdentTable(TvLangWriter& writer,
                                            std::vector<std::uint32_t>& offsets) const {
  writer.BeginSection(LangFormat::Section::Idents);
  const auto count = static_cast<std::size_t>(IdentCount());
  writer.WriteCount(count, "the number of identifiers");
  offsets.clear();
  offsets.reserve(count);
  std::size_t poolSize = 0;
  for (int i = 0; i < IdentCount(); ++i) {
    const TvIdentRec rec = FIdents.At(i);
    // Checked before each offset is taken, so a string may run past 4 GiB as long as it starts
    // within it.
    if (poolSize > std::numeric_limits<std::uint32_t>::max()) {
      writer.Refuse("the string of identifier " + std::to_string(rec.Ident) +
                    " would start beyond 4 GiB of string pool");
    }
    const auto offset = static_cast<std::uint32_t>(poolSize);
    offsets.push_back(offset);
    // One byte beyond the string for its zero byte. For strings "ab", "" and "xyz" the offsets are
    // 0, 3 and 4, and the pool size is 8.
    poolSize += rec.Str.size() + 1;
    writer.WriteWord(rec.Ident);
    // Always a 32-bit offset, whatever width the loaded file used.
    writer.WriteLongWord(offset);
    writer.WriteWord(rec.Font);
  }
  return poolSize;
}

void TvLangFileEdit::WriteStringPool(TvLangWriter& writer,
                                     const std::vector<std::uint32_t>& offsets,
                                     std::size_t poolSize) const {
  // The strings fill the pool end to end, each with its zero byte.
  std::uint8_t* pool = writer.WriteInPlace(poolSize);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // Each string's length is the distance to the next offset less its zero byte: the strings
    // were measured once, for the table.
    const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : poolSize;
    // With offsets 0, 3, 4 and pool size 8 as in WriteIdentTable's example: 3 - 0 - 1 = 2, 4 - 3 -
    // 1 = 0 and 8 - 4 - 1 = 3.
    const std::size_t length = end - offsets[i] - 1;
    // The table is unchanged since WriteIdentTable measured it: both run inside one BuildFile on a
    // const object.
    std::memcpy(pool + offsets[i], FIdents.At(static_cast<int>(i)).Str.data(), length);
    pool[offsets[i] + length] = 0;
  }
}

void TvLangFileEdit::CaptureLocale() { CaptureLocale(FormatSettings); }

void TvLangFileEdit::CaptureLocale(const TFormatSettings& settings) {
  // FitCapacity is set, unlike ApplyLocale's copy, and the copy goes from the settings into the
  // header.
  const TLocaleCopy copy{.FitCapacity = true};
  VisitLocaleFields(copy, FHeader, settings);
}

TvLangFileEdit::TTextsCheckpoint TvLangFileEdit::CheckpointTexts() const {
  TTextsCheckpoint checkpoint{{}, {}, FontCount()};
  // Copies, which own their strings: a change after the checkpoint may replace a string the
  // table holds.
  checkpoint.Idents.reserve(static_cast<std::size_t>(IdentCount()));
  for (int i = 0; i < IdentCount(); ++i) checkpoint.Idents.push_back(TvIdentRec(FIdents.At(i)));
  const TStringList& comps = FProps.Comps();
  for (int c = 0; c < comps.Count(); ++c) {
    const TvPropList& paths = FProps.PropList(c);
    // A component with no paths is kept as a key with no path, so RestoreTexts gives it back as an
    // empty component.
    if (paths.Count() == 0) checkpoint.Props.push_back({comps.Strings(c), std::nullopt, 0});
    for (int p = 0; p < paths.Count(); ++p) {
      checkpoint.Props.push_back(
          {comps.Strings(c), std::string(paths.Strings(p)), paths.Idents(p)});
    }
  }
  return checkpoint;
}

void TvLangFileEdit::RestoreTexts(TTextsCheckpoint checkpoint) {
  // Assign replaces the table with the checkpoint's records, so it no longer views FBytes.
  FIdents.Assign(std::move(checkpoint.Idents));
  // The index is rebuilt in the order CheckpointTexts walked it.
  FProps.Clear();
  for (const TTextsCheckpoint::TFiled& filed : checkpoint.Props) {
    if (filed.Path) {
      FProps.Add(filed.Key, *filed.Path, filed.Ident);
    } else {
      FProps.AddKey(filed.Key);
    }
  }
  // Fonts added after the checkpoint are dropped; those before it stay as they now are.
  DropFontsFrom(checkpoint.FontCount);
}

void TvLangFileEdit::DropFontsFrom(int count) {
  // A negative count, or one not below the font count, drops nothing.
  if (count >= 0 && FontCount() > count) FFonts.erase(FFonts.begin() + count, FFonts.end());
}

std::uint16_t TvLangFileEdit::LastIdent() const {
  // 0 for an empty table; otherwise the last entry's identifier, the largest while the table
  // ascends.
  return IdentCount() == 0 ? 0 : FIdents.IdentAt(IdentCount() - 1);
}

void TvLangFileEdit::ClearAll() {
  FIdents.Clear();
  FProps.Clear();
  ClearFonts();
}

int TvLangFileEdit::FindFont(std::string_view name, std::uint16_t size, TFontStyles style) const {
  for (int i = 0; i < FontCount(); ++i) {
    const TvFontItem& font = Fonts(i);
    // An exact match of name, size and style; the first match wins.
    if (font.Name == name && font.Size == size && font.FontStyle() == style) return i;
  }
  return -1;
}

int TvLangFileEdit::AddFont(std::string_view name, std::uint16_t size, TFontStyles style) {
  const int found = FindFont(name, size, style);
  // An equal font is reused, so adding the same font twice gives one entry.
  if (found != -1) return found;
  auto font = std::make_unique<TvFontItem>(std::string(name), size, 0);
  font->SetFontStyle(style);
  FFonts.push_back(std::move(font));
  return FontCount() - 1;
}

int TvLangFileEdit::InsertIdent(std::uint16_t ident, std::string str, std::uint16_t font) {
  // Taken before LastIdent, which then reads the same records.
  std::vector<TvIdentRec>& records = FIdents.Records();
  std::size_t position = records.size();
  // An identifier at or above the last one is appended, so one equal to the last goes after it,
  // and an empty table, where LastIdent is 0, always appends. Below it, the scan stops at the
  // first record not below ident, which exists since the last is greater: inserting 6 into 2, 5, 9
  // stops at position 2 and gives 2, 5, 6, 9.
  if (ident < LastIdent()) {
    position = 0;
    while (records[position].Ident < ident) ++position;
  }
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(position),
                 TvIdentRec{.Ident = ident, .Font = font, .Str = std::move(str)});
  return static_cast<int>(position);
}

void TvLangFileEdit::AddPropStr(std::uint16_t ident, std::string_view comp, std::string_view path,
                                std::string str, std::uint16_t font) {
  InsertIdent(ident, std::move(str), font);
  // The index entry is added after the text, under the same identifier.
  FProps.Add(comp, path, ident);
}

void TvLangFileEdit::SetIdentStr(std::uint16_t ident, std::string str, std::uint16_t font) {
  // On an empty table high is -1 and SearchIdent gives -1, so the call raises.
  const int position = SearchIdent(ident, 0, IdentCount() - 1);
  if (position == -1) {
    throw Exception("No such Ident number (" + std::to_string(ident) + ")");
  }
  // Records copies a read table first; copying keeps the order, so the position found stays valid.
  TvIdentRec& rec = FIdents.Records()[static_cast<std::size_t>(position)];
  rec.Str = std::move(str);
  rec.Font = font;
}

void TvLangFileEdit::DeletePropStr(std::string_view comp, std::string_view path) {
  // FProps.Ident and FProps.Delete take no arguments and act on the entry Find found; an unknown
  // pair changes nothing.
  if (!FProps.Find(comp, path)) return;
  const int position = SearchIdent(FProps.Ident(), 0, IdentCount() - 1);
  // An index entry naming an identifier that the table lacks is an inconsistent file: the
  // list refuses the position and nothing is removed.
  if (position == -1) throw EListError();
  std::vector<TvIdentRec>& records = FIdents.Records();
  // The table entry is removed before the index entry; the raise above leaves both in place.
  records.erase(records.begin() + position);
  FProps.Delete();
}

}  // namespace vessa
