#pragma once

// One language file held in memory, with its read side: the locale block, the font table,
// the name list, the property index and the identifier table with their strings. Answers
// the look-ups of a running application: a message by identifier, and the identifier of a
// (form name, property path) pair.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/FontItem.h"
#include "langfile/IdentRec.h"
#include "langfile/IdentTable.h"
#include "langfile/LangFileProblem.h"
#include "langfile/LangHeader.h"
#include "langfile/LangProps.h"
#include "langfile/LangStr.h"
#include "platform/classes/StringList.h"
#include "platform/runtime/Streams.h"

namespace vessa {

class TvLangReader;

class TvLangFile : public TObject {
  VESSA_CLASS(TvLangFile, TObject)

 public:
  // Selects the constructor that builds an empty object without touching the disk.
  struct TNoLoad {};
  static constexpr TNoLoad NoLoad{};

  // Resolves `languageName` with LangFileToRead and loads the file, creating an empty
  // one when there is none. Raises "Cannot create file <path>: <reason>" when the file can be
  // neither opened nor created (the reason is why it could not be opened when it exists,
  // "held open by another program" while another opener holds it), "Not a language file or
  // old version (1.1)" and ELangFileDamaged for files it refuses.
  explicit TvLangFile(std::string_view languageName);
  // An empty, new object for `path`, taken as given; nothing is read or created.
  TvLangFile(std::string path, TNoLoad);
  ~TvLangFile() override;

  // Reads the file named by FileName: opens it as LoadMode says (or creates it empty when
  // it cannot be opened, never replacing an existing file), reads it in one piece, closes
  // it and parses the bytes. Never writes to an existing file. The constructor calls it.
  virtual void Load();
  // Parses a copy of the bytes of a whole file as Load does, without the disk. Empty bytes
  // are a new language. When `problems` is given, every problem the reader meets is recorded there
  // with its section and offset, including the one that refuses the file. After a failure
  // the object is partly loaded and should be discarded.
  void LoadFromBytes(std::span<const std::uint8_t> bytes, TLangFileProblems* problems = nullptr);
  // The steps of loading that read the header and the font table.
  void ReadHeader(TvLangReader& reader);
  void ReadFonts(TvLangReader& reader);

  // Copies the locale block into FormatSettings; texts whole, characters and numbers as
  // their byte. Empty texts are copied too.
  void ApplyLocale() const;

  // Position in Idents of the entry with `ident`, or -1 (binary search).
  int FindIdent(std::uint16_t ident) const;
  // Position of `ident` between positions `low` and `high` (both included), or -1. Needs
  // Idents in ascending order and does not check it.
  int SearchIdent(std::uint16_t ident, int low, int high) const;
  // Position in Idents of the entry that the property index files (key, path) under, or -1.
  int FindPropIdent(std::string_view key, std::string_view path);
  // The same for a component's path list, found once with Props().FindComp for all the
  // texts of a form.
  int FindPropIdent(const TvPropList& comp, std::string_view path) const {
    const int ident = comp.IdentOf(path);
    return ident < 0 ? -1 : FindIdent(static_cast<std::uint16_t>(ident));
  }
  // Puts the one cursor at `position`, unchecked, and gives it.
  TvLangStr& StrAt(int position);

  void ClearFonts();
  int FontCount() const { return static_cast<int>(FFonts.size()); }
  // Font item `index`, from 0; raises EListError outside the table.
  TvFontItem& Fonts(int index);
  const TvFontItem& Fonts(int index) const;

  int IdentCount() const { return FIdents.Count(); }
  // A copy of identifier table entry `index`, in table order, which owns its string; raises
  // EListError outside the table.
  TvIdentRec Idents(int index) const;
  // The table itself, for readers that view its strings rather than copy them.
  const TvIdentTable& IdentTable() const { return FIdents; }

  TvLangProps& Props() { return FProps; }
  const TvLangProps& Props() const { return FProps; }
  // The file's name list, carried unchanged in file order.
  TStringList& NameList() { return FNameList; }
  const TStringList& NameList() const { return FNameList; }
  TvLangHeader& Header() { return FHeader; }
  const TvLangHeader& Header() const { return FHeader; }
  const std::string& FileName() const { return FFileName; }
  // True while the object holds no content read from a file.
  bool IsNew() const { return FIsNew; }
  // Width of Offset in the file's identifier table: 2 or 4; 0 until a header was read.
  int OffsetSize() const { return FOffsetSize; }
  // The first byte of the font table, carried unchanged.
  std::uint8_t FontSectionByte() const { return FFontSectionByte; }
  void SetFontSectionByte(std::uint8_t value) { FFontSectionByte = value; }

 protected:
  // How Load opens the file. The run time only reads: shared with other readers, so a
  // read-only installed file, a second program and a save under way (which replaces the
  // file by a rename) are no obstacle. The editable kind overrides it.
  virtual TFileMode LoadMode() const { return TFileMode::OpenRead; }

  // The bytes of the file last loaded: the strings of FIdents and the paths of FProps view
  // them, so they are replaced only together, and declared first, to go last.
  TByteBuffer FBytes;
  TvLangProps FProps;
  TStringList FNameList;
  TvIdentTable FIdents;
  std::string FFileName;
  bool FIsNew = true;
  int FOffsetSize = 0;
  std::uint8_t FFontSectionByte = 0;
  std::vector<std::unique_ptr<TvFontItem>> FFonts;
  TvLangStr FLangStr{*this};
  TvLangHeader FHeader;

 private:
  // An identifier named by the property index, and where, for the diagnostic load.
  struct TFiledIdent;

  TByteBuffer ReadFileBytes();
  // The empty file of a new language, created where opening it failed with `refused`.
  std::unique_ptr<TFileStream> CreateMissing(const EFOpenError& refused) const;
  void LoadBuffer(TByteBuffer bytes, TLangFileProblems* problems);
  void Parse(TvLangReader& reader);
  void ReadNames(TvLangReader& reader);
  void ReadPropIndex(TvLangReader& reader, std::vector<TFiledIdent>& filed);
  // The paths of one component read and checked, for a diagnostic load.
  void CheckPaths(TvLangReader& reader, std::string_view key, std::uint16_t count,
                  std::vector<TFiledIdent>& filed);
  // Gives the offset of the table's first entry; `count` is set to the number of entries.
  std::size_t ReadIdentTable(TvLangReader& reader, std::uint16_t& count);
  void CheckIdentTable(TvLangReader& reader, std::uint16_t count);
  void ReadStringPool(TvLangReader& reader, std::size_t firstEntryOffset, std::uint16_t count);
  void CheckStringPool(TvLangReader& reader, std::size_t firstEntryOffset,
                       std::size_t poolStart) const;
  void ReportMissingIdents(TvLangReader& reader, const std::vector<TFiledIdent>& filed) const;
};

}  // namespace vessa
