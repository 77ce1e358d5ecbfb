#pragma once

// The editable kind of language file: loads like TvLangFile, changes the font table, the
// identifier table and the property index in memory, captures FormatSettings into the
// locale block, and writes the whole object back as a version "2.00" file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/LangFile.h"

namespace vessa {

class TvLangWriter;
struct TFormatSettings;

class TvLangFileEdit : public TvLangFile {
  VESSA_CLASS(TvLangFileEdit, TvLangFile)

 public:
  // As TvLangFile's constructors.
  explicit TvLangFileEdit(std::string_view languageName);
  TvLangFileEdit(std::string path, TNoLoad);

  // Writes the whole object to FileName through TAtomicFileStream: the new file is written
  // beside the old one and put in its place in one step, so a failure leaves the previous
  // file as it was, and a symbolic link, the mode, owner and group stay. Raises
  // ELangFileLimit for a value the format cannot hold (before anything is written), "Cannot
  // create file <path>" when the file cannot be created, is no regular file or an exclusive
  // opener holds it, and "Stream write error: <path>: <reason>" when the bytes cannot all
  // reach the disk. On success sets Magic,
  // Version and every entry's Offset to what was written and IsNew to false; a failure
  // changes nothing.
  virtual void Save();
  // The bytes Save writes, built by the same writer; changes nothing.
  std::vector<std::uint8_t> SaveToBytes() const;
  // The steps of saving that write the header (as "LF", version "2.00") and the font table.
  void WriteHeader(TvLangWriter& writer) const;
  void WriteFonts(TvLangWriter& writer) const;

  // Copies FormatSettings into the locale block, each text cut to its field's capacity in
  // characters. Nothing outside the locale block changes.
  void CaptureLocale();
  // The same from `settings`, such as the settings of a named system locale.
  void CaptureLocale(const TFormatSettings& settings);
  // What editing the texts can change: the identifier table, the property index and the font
  // table, which only ever grows by AddFont. Taken before a pass of changes that may be
  // refused, so that RestoreTexts can take the whole pass back.
  struct TTextsCheckpoint {
    struct TFiled {
      std::string Key;
      std::optional<std::string> Path;  // none for a component stored with no paths
      std::uint16_t Ident = 0;
    };
    std::vector<TvIdentRec> Idents;
    std::vector<TFiled> Props;
    int FontCount = 0;
  };
  TTextsCheckpoint CheckpointTexts() const;
  // Puts the identifier table and the property index back as they were at `checkpoint` and
  // drops the fonts added since.
  void RestoreTexts(TTextsCheckpoint checkpoint);
  // Drops the fonts past the first `count`: those AddFont added since the table held `count`.
  void DropFontsFrom(int count);

  // The identifier of the last entry of Idents, 0 when there is none.
  std::uint16_t LastIdent() const;
  // Empties Idents, the property index and the font table; the header, NameList,
  // FontSectionByte, FileName and IsNew stay.
  void ClearAll();
  // Index of the first font item with this face name (case-sensitive), size and style (bits
  // 0 to 3 only), or -1.
  int FindFont(std::string_view name, std::uint16_t size, TFontStyles style) const;
  // Index of an equal font item, appending one when there is none.
  int AddFont(std::string_view name, std::uint16_t size, TFontStyles style);
  // Inserts an entry before the first greater or equal identifier when `ident` is below
  // LastIdent, else appends; gives its position. A present identifier is not refused.
  int InsertIdent(std::uint16_t ident, std::string str, std::uint16_t font);
  // InsertIdent, then files (comp, path) under `ident` in the property index.
  void AddPropStr(std::uint16_t ident, std::string_view comp, std::string_view path,
                  std::string str, std::uint16_t font);
  // Replaces the string and font number of the entry with `ident`; raises "No such Ident
  // number (<ident>)" when there is none.
  void SetIdentStr(std::uint16_t ident, std::string str, std::uint16_t font);
  // Removes the entry filed under (comp, path) and its index entry; nothing when the pair
  // is not filed. Raises "List index out of bounds", removing nothing, when the index names
  // an identifier that Idents lacks.
  void DeletePropStr(std::string_view comp, std::string_view path);

 protected:
  // The designer's editor holds the file exclusively for reading and writing while it loads.
  TFileMode LoadMode() const override { return TFileMode::OpenReadWrite; }

 private:
  TByteBuffer BuildFile(std::vector<std::uint32_t>& offsets) const;
  void WriteNames(TvLangWriter& writer) const;
  void WritePropIndex(TvLangWriter& writer) const;
  // Writes the identifier table with each string's offset in the pool, kept in `offsets`;
  // gives the pool's size.
  std::size_t WriteIdentTable(TvLangWriter& writer, std::vector<std::uint32_t>& offsets) const;
  // Writes the strings at the offsets WriteIdentTable gave them.
  void WriteStringPool(TvLangWriter& writer, const std::vector<std::uint32_t>& offsets,
                       std::size_t poolSize) const;
};

}  // namespace vessa
