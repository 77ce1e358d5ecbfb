/*
 * Tests the writing side of TvLangFileEdit: the exact bytes of an empty file, the identifier table
 * and string pool, the font section and a committed sample. It also covers load-save round trips,
 * including a version 1.50 file widened on save, refusal of values the format cannot hold with the
 * disk left as it was, and saving against a missing directory, a file held open by another
 * process, a directory and a pipe. Then come the in-memory edits (inserting, setting and deleting
 * entries, fonts, clearing) and capturing and applying the locale block. Most tests stay in memory
 * through SaveToBytes and LoadFromBytes on NoLoad objects; the disk tests run inside a temporary
 * working directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFileErrors.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FormatDateTime.h"
#include "platform/runtime/FormatNumber.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/Streams.h"
#include "tests/langfile/LangFileTestSupport.h"

namespace vessa {
namespace {

using test::TByteBuilder;
using test::TBytes;

// The bytes from the identifier table's count to the end of the file.
TBytes TableAndPool(const TBytes& file, std::size_t tableOffset) {
  // The offset must not exceed the file size.
  return TBytes(file.begin() + static_cast<std::ptrdiff_t>(tableOffset), file.end());
}

// An object created empty writes "LF", "2.00" and zeros only: 97 header bytes, 10 reserved,
// 5 of font table, 20 reserved and three zero counts.
constexpr std::size_t kEmptyFileSize = 138;
// The identifier table's count is the last of the three two-byte zero counts, so it starts at 138
// - 2 = 136.
constexpr std::size_t kEmptyTableOffset = kEmptyFileSize - 2;

TEST(LangFileEditWriteTest, EmptyObjectIs138Bytes) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  TBytes expected{'L', 'F', '2', '.', '0', '0'};
  expected.resize(kEmptyFileSize, 0);
  EXPECT_EQ(file.SaveToBytes(), expected);
}

// Each entry is 8 bytes: a two-byte identifier, a four-byte pool offset and two more bytes, zero
// here, followed by zero-terminated strings. In "empty string" the pool is "ab\0", "\0", "c\0", so
// the offsets are 0, 3 and 4. Equal strings are stored twice, at offsets 0 and 2.
TEST(LangFileEditWriteTest, IdentifierTableAndPool) {
  struct Case {
    std::string Name;
    std::vector<std::pair<std::uint16_t, std::string>> Entries;
    TBytes Tail;
  };
  const Case cases[] = {
      {"one entry", {{5, "abc"}}, {1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 0}},
      {"empty string", {{1, "ab"}, {2, ""}, {3, "c"}}, {3, 0, 1, 0, 0,   0,   0, 0, 0,   0, 2,
                                                        0, 3, 0, 0, 0,   0,   0, 3, 0,   4, 0,
                                                        0, 0, 0, 0, 'a', 'b', 0, 0, 'c', 0}},
      {"equal strings twice", {{1, "x"}, {2, "x"}}, {2, 0, 1, 0, 0, 0, 0, 0,   0, 0,   2,
                                                     0, 2, 0, 0, 0, 0, 0, 'x', 0, 'x', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
    for (const auto& [ident, str] : c.Entries) file.InsertIdent(ident, str, 0);
    EXPECT_EQ(TableAndPool(file.SaveToBytes(), kEmptyTableOffset), c.Tail);
  }
}

TEST(LangFileEditWriteTest, FontsWithStyleBitsFourToSeven) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.SetFontSectionByte(0x77);
  file.AddFont("Arial", 300, {TFontStyle::fsBold});
  file.Fonts(0).Style = 0xF1;
  const TBytes bytes = file.SaveToBytes();
  // The font section starts after 97 header and 10 reserved bytes: the section byte, a four-byte
  // count of 1, the name length 5 and "Arial", size 300 as 0x2C 0x01, then the style byte with its
  // high bits kept whole.
  const TBytes fonts(bytes.begin() + 107, bytes.begin() + 121);
  EXPECT_EQ(fonts, (TBytes{0x77, 1, 0, 0, 0, 5, 'A', 'r', 'i', 'a', 'l', 0x2C, 0x01, 0xF1}));
}

TEST(LangFileEditWriteTest, SampleMatchesTheCommittedFile) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  test::FillSample(file);
  // Byte for byte, so any layout change must update sample.lng too.
  EXPECT_EQ(file.SaveToBytes(), test::ReadAll(VESSA_TEST_DATA_DIR "/sample.lng"));
}

TEST(LangFileEditWriteTest, LoadSaveLoadKeepsEveryField) {
  TvLangFileEdit original("/d/x.lng", TvLangFile::NoLoad);
  test::FillSample(original);
  const TBytes first = original.SaveToBytes();
  TvLangFileEdit copy("/d/x.lng", TvLangFile::NoLoad);
  copy.LoadFromBytes(first);
  // Saving what was loaded reproduces the same bytes; the field checks below show that unusual
  // values, such as the extra bytes and style 0xF3, survive the trip.
  EXPECT_EQ(copy.SaveToBytes(), first);

  const TvLangHeader& a = original.Header();
  const TvLangHeader& b = copy.Header();
  EXPECT_EQ(b.Magic, "LF");
  EXPECT_EQ(b.Version, "2.00");
  EXPECT_EQ(b.CurrencyString, a.CurrencyString);
  EXPECT_EQ(b.NegCurrFormat, a.NegCurrFormat);
  EXPECT_EQ(b.ThousandSeparator, a.ThousandSeparator);
  EXPECT_EQ(b.LongDateFormat, a.LongDateFormat);
  EXPECT_EQ(b.LongTimeFormat, a.LongTimeFormat);
  EXPECT_EQ(b.LongMonthNames, a.LongMonthNames);
  EXPECT_EQ(b.LongDayNames, a.LongDayNames);
  EXPECT_EQ(b.ExtraNames, a.ExtraNames);
  EXPECT_EQ(b.ExtraValues, a.ExtraValues);
  EXPECT_EQ(b.ExtraWord, 0xBEEF);
  EXPECT_EQ(b.ExtraByte, 0x7F);
  EXPECT_EQ(b.HeaderEndByte, 0x81);
  EXPECT_EQ(copy.FontSectionByte(), 0x5A);
  ASSERT_EQ(copy.FontCount(), 2);
  EXPECT_EQ(copy.Fonts(1).Name, "Arial");
  EXPECT_EQ(copy.Fonts(1).Size, 12);
  EXPECT_EQ(copy.Fonts(1).Style, 0xF3);
  ASSERT_EQ(copy.NameList().Count(), 2);
  EXPECT_EQ(copy.NameList().Strings(0), "Second");
  ASSERT_EQ(copy.Props().Comps().Count(), 2);
  EXPECT_EQ(copy.Props().Comps().Strings(0), "AboutBox");
  EXPECT_EQ(copy.Props().PropList(1).Strings(0), "Button1.Caption");
  ASSERT_EQ(copy.IdentCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(copy.Idents(i).Ident, original.Idents(i).Ident);
    EXPECT_EQ(copy.Idents(i).Str, original.Idents(i).Str);
    EXPECT_EQ(copy.Idents(i).Font, original.Idents(i).Font);
  }
}

TEST(LangFileEditWriteTest, Version150IsWrittenAs200) {
  TByteBuilder b = test::FileStart(test::WithVersion("1.50"));
  // Property-index count 0, two entries of identifier, two-byte offset and font (offsets 0 and 3),
  // then the pool "ab\0c\0".
  b.Word(0).Word(2).Word(1).Word(0).Word(0).Word(2).Word(3).Word(0).Raw(std::string("ab\0c\0", 5));
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.LoadFromBytes(b.Bytes());
  EXPECT_EQ(file.OffsetSize(), 2);
  const TBytes saved = file.SaveToBytes();
  TvLangFileEdit again("/d/x.lng", TvLangFile::NoLoad);
  again.LoadFromBytes(saved);
  EXPECT_EQ(again.Header().Version, "2.00");
  EXPECT_EQ(again.OffsetSize(), 4);
  // Saving widens each offset from 2 bytes to 4, so two entries add 2 × 2 = 4 bytes.
  EXPECT_EQ(saved.size(), b.Size() + 4);
  EXPECT_EQ(again.Idents(0).Str, "ab");
  EXPECT_EQ(again.Idents(1).Str, "c");
}

TEST(LangFileEditWriteTest, ZeroCharacterIsStoredWholeAndReadUpToIt) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.InsertIdent(1, std::string("a\0b", 3), 0);
  file.InsertIdent(2, "c", 0);
  const TBytes bytes = file.SaveToBytes();
  // The pool holds the whole "a\0b" with its terminator, so "c" sits at offset 4; reading stops at
  // the first zero.
  EXPECT_EQ(TableAndPool(bytes, bytes.size() - 6), (TBytes{'a', 0, 'b', 0, 'c', 0}));
  TvLangFile reread("/d/x.lng", TvLangFile::NoLoad);
  reread.LoadFromBytes(bytes);
  EXPECT_EQ(reread.Idents(0).Str, "a");
  EXPECT_EQ(reread.Idents(1).Str, "c");
}

// After each refused save the file on disk is byte for byte as before, the object is no longer new
// because it was loaded, and no other file is left in the directory. The messages number array
// elements from 1, so LongMonthNames[2] is reported as [3]; capacity counts characters, so
// "воскрес" is 7 although it takes 14 bytes.
TEST(LangFileEditWriteTest, ValuesTheFormatCannotHoldAreRefused) {
  struct Case {
    std::string Name;
    std::function<void(TvLangFileEdit&)> Change;
    std::string Text;
  };
  const Case cases[] = {
      {"256-byte path",
       [](TvLangFileEdit& f) { f.AddPropStr(9, "Form1", std::string(256, 'p'), "x", 0); },
       "property path \"pppp"},
      {"65,536 entries",
       [](TvLangFileEdit& f) {
         f.ClearAll();
         // Identifiers 0 to 65535 after the cast: one more entry than the 16-bit count can hold.
         for (int i = 0; i < 65536; ++i) f.InsertIdent(static_cast<std::uint16_t>(i), "", 0);
       },
       "the number of identifiers is 65536; a language file holds at most 65535 (identifier "
       "table, byte "},
      {"65,536 names",
       [](TvLangFileEdit& f) {
         f.NameList().Clear();
         for (int i = 0; i < 65536; ++i) f.NameList().Add("n");
       },
       "the number of names is 65536"},
      {"long font name", [](TvLangFileEdit& f) { f.AddFont(std::string(300, 'f'), 8, {}); },
       "font name"},
      {"header text above capacity",
       [](TvLangFileEdit& f) { f.Header().LongMonthNames[2] = std::string(21, 'm'); },
       "LongMonthNames[3] \"mmmmmmmmmmmmmmmmmmmmm\" is 21 characters long; its capacity is 20 "
       "(header"},
      {"Russian header text above capacity",
       [](TvLangFileEdit& f) { f.Header().ShortDayNames[0] = "воскрес"; },
       "ShortDayNames[1] \"воскрес\" is 7 characters long; its capacity is 6 (header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const test::TTemporaryDirectory dir("langfile");
    const std::string path = dir.File("x.lng");
    TvLangFileEdit file(path, TvLangFile::NoLoad);
    test::FillSample(file);
    file.Save();
    const TBytes before = test::ReadAll(path);
    TvLangFileEdit changed(path, TvLangFile::NoLoad);
    changed.Load();
    c.Change(changed);
    try {
      changed.Save();
      ADD_FAILURE() << "saved a value the format cannot hold";
    } catch (const ELangFileLimit& e) {
      // rfind from position 0 only matches at the start, so this checks the message's prefix.
      EXPECT_EQ(e.Message().rfind("Cannot save language file " + path + ": ", 0), 0u);
      EXPECT_NE(e.Message().find(c.Text), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(changed.IsNew());
    EXPECT_EQ(test::ReadAll(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

class LangFileEditDiskTest : public ::testing::Test {
 protected:
  test::TTemporaryDirectory FDir{"langfile"};
  // Declared after FDir, so it is destroyed first and the old directory is current again before
  // the temporary one is removed.
  TWorkingDirectory FHere{FDir.Path()};
};

TEST_F(LangFileEditDiskTest, SaveWritesTheFileAndSetsOffsetsAndState) {
  // A bare name with no file yet gives a new object.
  TvLangFileEdit file("German");
  ASSERT_TRUE(file.IsNew());
  file.InsertIdent(1, "ab", 0);
  file.InsertIdent(2, "", 0);
  file.InsertIdent(3, "c", 0);
  file.Save();
  EXPECT_FALSE(file.IsNew());
  EXPECT_EQ(file.Header().Magic, "LF");
  EXPECT_EQ(file.Header().Version, "2.00");
  // "ab\0" takes bytes 0 to 2, so "" starts at 3 and "c" at 4.
  EXPECT_EQ(file.Idents(1).Offset, 3u);
  EXPECT_EQ(file.Idents(2).Offset, 4u);
  const TBytes first = test::ReadAll(file.FileName());
  file.Save();
  EXPECT_EQ(test::ReadAll(file.FileName()), first);
  // Opened by the lower-case name, the saved file is found and loaded, and it saves to the same
  // bytes.
  TvLangFileEdit reread("german");
  EXPECT_FALSE(reread.IsNew());
  EXPECT_EQ(reread.SaveToBytes(), first);
}

TEST_F(LangFileEditDiskTest, SaveWhileAnotherProcessHoldsTheFileExclusivelyChangesNothing) {
  TvLangFileEdit file("held");
  file.InsertIdent(1, "old", 0);
  file.Save();
  const TBytes before = test::ReadAll(file.FileName());
  file.SetIdentStr(1, "new", 0);
  file.SetFontSectionByte(1);
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child opens the file read-write, reports on `ready`, then waits on `done` before closing
  // it, so the parent's save runs while the file is held.
  if (child == 0) {
    char c = 0;
    {
      TFileStream holder(file.FileName(), TFileMode::OpenReadWrite);
      (void)!::write(ready[1], "r", 1);
      (void)!::read(done[0], &c, 1);
    }
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  try {
    file.Save();
    ADD_FAILURE() << "saved over a file another process holds";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot create file " + file.FileName() + ": held open by another program");
  }
  // Lets the child close the file and exit, whatever the save did.
  ASSERT_EQ(::write(done[1], "d", 1), 1);
  ::waitpid(child, nullptr, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  // The refused save left the old contents, even though the object had been changed.
  EXPECT_EQ(test::ReadAll(file.FileName()), before);
}

// The editor's load of a file that exists but cannot be opened for editing: the file stays
// as it is, and the creation that cannot replace it says why it was not opened. A pipe is
// refused at once; opened for editing, the editor would be its own writer and wait forever.
TEST_F(LangFileEditDiskTest, AnExistingFileThatCannotBeEditedSaysWhy) {
  // A directory and a named pipe, each carrying the name the editor opens.
  std::filesystem::create_directory(FDir.File("folder.lng"));
  ASSERT_EQ(::mkfifo(FDir.File("pipe.lng").c_str(), 0644), 0);
  const std::pair<const char*, const char*> cases[] = {
      {"folder", "Is a directory"},
      {"pipe", "not a regular file"},
  };
  for (const auto& [name, reason] : cases) {
    try {
      TvLangFileEdit file(name);
      ADD_FAILURE() << "loaded " << name;
    } catch (const EFCreateError& e) {
      // The reason differs per case: the system's text for a directory, the code's own text for a
      // pipe.
      EXPECT_EQ(e.Message(), "Cannot create file " + LangFileNameToPath(name) + ": " + reason);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(FDir.File("folder.lng")));
  EXPECT_EQ(std::filesystem::status(FDir.File("pipe.lng")).type(),
            std::filesystem::file_type::fifo);
}

TEST_F(LangFileEditDiskTest, NewObjectFailingToSaveStaysNew) {
  TvLangFileEdit file(FDir.File("missing-dir/x.lng"), TvLangFile::NoLoad);
  try {
    file.Save();
    ADD_FAILURE();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file " + FDir.File("missing-dir/x.lng") +
                               ": No such file or directory");
  }
  // A failed first save leaves the object new, with no magic set in its header.
  EXPECT_TRUE(file.IsNew());
  EXPECT_TRUE(file.Header().Magic.empty());
}

TEST(LangFileEditTest, LastIdentAndInsertIdentPositions) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  EXPECT_EQ(file.LastIdent(), 0);
  struct Case {
    std::uint16_t Ident;
    int Position;
  };
  // With identifiers 2, 4 and 9 at positions 0 to 2, 5 goes in at 2, 9 after the existing 9 at 3,
  // 12 at the end (3) and 0 at the front.
  for (const Case c : {Case{5, 2}, Case{9, 3}, Case{12, 3}, Case{0, 0}}) {
    SCOPED_TRACE(c.Ident);
    TvLangFileEdit table("/d/x.lng", TvLangFile::NoLoad);
    for (std::uint16_t ident : {2, 4, 9}) table.InsertIdent(ident, "", 0);
    EXPECT_EQ(table.InsertIdent(c.Ident, "new", 0), c.Position);
    EXPECT_EQ(table.Idents(c.Position).Str, "new");
    EXPECT_EQ(table.IdentCount(), 4);
  }
  TvLangFileEdit nines("/d/x.lng", TvLangFile::NoLoad);
  for (std::uint16_t ident : {2, 4, 9, 9}) nines.InsertIdent(ident, "", 0);
  EXPECT_EQ(nines.Idents(3).Ident, 9);
  // Duplicate identifiers are both kept; LastIdent gives the highest, and 0 for an empty table.
  EXPECT_EQ(nines.LastIdent(), 9);
}

TEST(LangFileEditTest, AddFontFindsEqualItemsOnly) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  const TFontStyles bold{TFontStyle::fsBold};
  EXPECT_EQ(file.FindFont("Tahoma", 8, bold), -1);
  EXPECT_EQ(file.AddFont("Tahoma", 8, bold), 0);
  file.Fonts(0).Style |= 0x80;  // carried bits take no part in the comparison
  // A match returns the existing index rather than adding a duplicate.
  EXPECT_EQ(file.AddFont("Tahoma", 8, bold), 0);
  // Names compare case-sensitively, so "tahoma" is a new font; size and style bits 0 to 3 must
  // match as well.
  EXPECT_EQ(file.AddFont("tahoma", 8, bold), 1);
  EXPECT_EQ(file.AddFont("Tahoma", 9, bold), 2);
  EXPECT_EQ(file.AddFont("Tahoma", 8, {}), 3);
  EXPECT_EQ(file.FindFont("Tahoma", 9, bold), 2);
  EXPECT_EQ(file.FontCount(), 4);
  EXPECT_EQ(file.Fonts(3).Style, 0);
}

TEST(LangFileEditTest, SetIdentStr) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.AddPropStr(3, "Form1", "Caption", "old", 1);
  // Replaces both the string and the font of the entry with identifier 3.
  file.SetIdentStr(3, "new", 2);
  EXPECT_EQ(file.Idents(0).Str, "new");
  EXPECT_EQ(file.Idents(0).Font, 2);
  try {
    file.SetIdentStr(7, "x", 0);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "No such Ident number (7)");
  }
  // The failed call for identifier 7 changed nothing.
  EXPECT_EQ(file.Idents(0).Str, "new");
  EXPECT_THROW(TvLangFileEdit("/d/x.lng", TvLangFile::NoLoad).SetIdentStr(1, "x", 0), Exception);
}

// A loaded table is read in place until its first change, which must keep every other entry.
TEST(LangFileEditTest, ChangesToALoadedTableKeepTheOtherEntries) {
  TvLangFileEdit source("/d/x.lng", TvLangFile::NoLoad);
  source.AddPropStr(1, "Form1", "A.Caption", "one", 0);
  source.AddPropStr(3, "Form1", "B.Caption", "three", 1);
  source.AddPropStr(5, "Form1", "C.Caption", "five", 2);
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.LoadFromBytes(source.SaveToBytes());
  // A copy taken before the changes; it still reads "five" although entries move afterwards.
  const TvIdentRec before = file.Idents(2);
  file.SetIdentStr(3, "drei", 2);
  // Goes in at position 1, so the others shift: one, two, drei, five.
  file.InsertIdent(2, "two", 0);
  ASSERT_EQ(file.IdentCount(), 4);
  const char* expected[] = {"one", "two", "drei", "five"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(file.Idents(i).Str, expected[i]) << i;
  EXPECT_EQ(file.Idents(2).Font, 2);
  EXPECT_EQ(before.Str, "five");
  // The property index still reaches the right string after the entries moved.
  EXPECT_EQ(file.StrAt(file.FindPropIdent("Form1", "C.Caption")).Str(), "five");
}

TEST(LangFileEditTest, DeletePropStr) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.AddPropStr(1, "Form1", "Caption", "a", 0);
  file.AddPropStr(2, "Form1", "Button1.Caption", "b", 0);
  file.AddPropStr(3, "Form2", "Caption", "c", 0);

  // Unknown paths or components are ignored.
  file.DeletePropStr("Form1", "Missing");
  file.DeletePropStr("Form9", "Caption");
  EXPECT_EQ(file.IdentCount(), 3);

  // Names match whatever their case; the entry goes from the table, but the component stays in the
  // index with no paths.
  file.DeletePropStr("FORM2", "caption");
  EXPECT_EQ(file.IdentCount(), 2);
  EXPECT_EQ(file.FindIdent(3), -1);
  ASSERT_EQ(file.Props().Comps().Count(), 2);
  EXPECT_EQ(file.Props().PropList(1).Count(), 0);
  const TBytes bytes = file.SaveToBytes();
  // Form2 is written with a property count of 0: its key, then 00 00.
  const TBytes form2{5, 'F', 'o', 'r', 'm', '2', 0, 0};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), form2.begin(), form2.end()), bytes.end());

  // An index entry naming an identifier the table lacks: refused, nothing removed.
  file.Props().Add("Form1", "Orphan", 40);
  // The index names identifier 40, which the table lacks, so the removal throws and both
  // structures stay as they were.
  try {
    file.DeletePropStr("Form1", "Orphan");
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds");
  }
  EXPECT_EQ(file.IdentCount(), 2);
  EXPECT_TRUE(file.Props().Find("Form1", "Orphan"));
}

TEST(LangFileEditTest, ClearAllKeepsHeaderAndNames) {
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  test::FillSample(file);
  file.ClearAll();
  // No component is current any more.
  EXPECT_EQ(file.Props().CompIndex(), -1);
  TvLangFileEdit expected("/d/x.lng", TvLangFile::NoLoad);
  test::FillSample(expected);
  expected.ClearAll();
  const TBytes bytes = file.SaveToBytes();
  TvLangFileEdit reread("/d/x.lng", TvLangFile::NoLoad);
  reread.LoadFromBytes(bytes);
  EXPECT_EQ(reread.Header().ExtraNames, expected.Header().ExtraNames);
  EXPECT_EQ(reread.Header().LongDateFormat, "d mmmm yyyy 'г.'");
  // Header, font section byte and name list stay; fonts, property index and identifiers go.
  EXPECT_EQ(reread.FontSectionByte(), 0x5A);
  EXPECT_EQ(reread.NameList().Count(), 2);
  EXPECT_EQ(reread.FontCount(), 0);
  EXPECT_EQ(reread.Props().Comps().Count(), 0);
  EXPECT_EQ(reread.IdentCount(), 0);
  // Ends with the zero counts of the property index and the identifier table.
  EXPECT_EQ(TBytes(bytes.end() - 4, bytes.end()), (TBytes{0, 0, 0, 0}));
}

class LangFileEditLocaleTest : public ::testing::Test {
 protected:
  // FormatSettings is global; CaptureLocale and ApplyLocale in these tests read and change it.
  void TearDown() override { FormatSettings = FSaved; }
  TFormatSettings FSaved = FormatSettings;
};

TEST_F(LangFileEditLocaleTest, CaptureLocaleCutsTextsToTheirCapacityInCharacters) {
  // 35 characters against a capacity the result shows as 30.
  FormatSettings.LongDateFormat = std::string(35, 'd');
  FormatSettings.CurrencyString = "€€€€€€€€€€€€";  // 12 characters in 36 bytes
  FormatSettings.ShortMonthNames[0] = "янв.";      // 4 characters in 7 bytes
  FormatSettings.LongDayNames[0] = "воскресенье";  // 11 characters in 22 bytes
  FormatSettings.LongDayNames[6] = "суббота";
  FormatSettings.CurrencyFormat = 3;
  FormatSettings.DecimalSeparator = ',';
  TvLangFileEdit file("/d/x.lng", TvLangFile::NoLoad);
  file.Header().ExtraNames[0] = "kept";
  file.SetFontSectionByte(9);
  file.CaptureLocale();
  const TvLangHeader& h = file.Header();
  // Cut by characters, not bytes: the currency string drops to 10 characters (30 bytes), and the
  // Russian names that fit stay whole.
  EXPECT_EQ(h.LongDateFormat, std::string(30, 'd'));
  EXPECT_EQ(h.CurrencyString, "€€€€€€€€€€");
  EXPECT_EQ(h.ShortMonthNames[0], "янв.");
  EXPECT_EQ(h.LongDayNames[0], "воскресенье");
  EXPECT_EQ(h.LongDayNames[6], "суббота");
  EXPECT_EQ(h.CurrencyFormat, 3);
  EXPECT_EQ(h.DecimalSeparator, ',');
  EXPECT_EQ(h.ShortTimeFormat, FormatSettings.ShortTimeFormat);
  // Capturing fills only the locale fields: extra names, the empty magic, the section byte and the
  // new state stay as they were.
  EXPECT_EQ(h.ExtraNames[0], "kept");
  EXPECT_TRUE(h.Magic.empty());
  EXPECT_EQ(file.FontSectionByte(), 9);
  EXPECT_TRUE(file.IsNew());
  // What was captured can be written and applied back unchanged.
  TvLangFile reread("/d/x.lng", TvLangFile::NoLoad);
  reread.LoadFromBytes(file.SaveToBytes());
  reread.ApplyLocale();
  EXPECT_EQ(FormatSettings.CurrencyString, "€€€€€€€€€€");
  EXPECT_EQ(FormatSettings.LongDayNames[0], "воскресенье");
  EXPECT_EQ(FormatSettings.LongDayNames[6], "суббота");
}

// What a user sees of a language's locale block: dates, numbers and amounts print as the
// applied file says, not as before.
TEST(LangFileEditTest, AppliedFileChangesHowDatesNumbersAndAmountsPrint) {
  const TFormatSettings saved = FormatSettings;
  // Starts from the default settings, so `before` is the same on every machine.
  FormatSettings = TFormatSettings{};
  const TDateTime when = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0);
  auto printed = [&] {
    return FormatDateTime("ddddd t, mmmm", when) + " | " + FormatFloat("#,##0.00", 1234567.891) +
           " | " + CurrToStrF(-1234.5, TFloatFormat::Currency) + " | " +
           CurrToStrF(1234.5, TFloatFormat::Currency);
  };
  const std::string before = printed();

  TvLangFileEdit written("/d/russian.lng", TvLangFile::NoLoad);
  test::FillSample(written);
  TvLangFile read("/d/russian.lng", TvLangFile::NoLoad);
  read.LoadFromBytes(written.SaveToBytes());
  read.ApplyLocale();
  const std::string after = printed();
  // Restored straight away, since the global would otherwise carry the sample's Russian settings
  // into later tests.
  FormatSettings = saved;

  EXPECT_EQ(before, "3/5/24 2:07 pm, March | 1,234,567.89 | (1,235) | 1,235");
  // The month prints as "месяц 3", so the sample evidently holds that as its long name for March.
  EXPECT_EQ(after, "05.03.2024 14:07, месяц 3 | 1 234 567,89 | -1 234,50 ₽ | 1 234,50 ₽");
}

}  // namespace
}  // namespace vessa
