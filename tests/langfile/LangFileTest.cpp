/*
 * Tests the language-file reader TvLangFile: loading a language by name from the working
 * directory, refusing foreign or damaged bytes, reading the header, font table, name list,
 * property index, identifier table and string pool, lookups, and copying the locale into
 * FormatSettings. Files are built byte by byte with TByteBuilder, starting from test::FileStart,
 * and Parse loads them from memory under a fixed name. Disk tests run in a fresh temporary working
 * directory, and two of them fork a child process that talks to the parent through pipes. A
 * diagnostic load passes a TLangFileProblems collector, which receives every non-fatal problem and
 * also the fatal one before the load throws.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "langfile/LangFile.h"
#include "langfile/LangFileErrors.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/Streams.h"
#include "tests/langfile/LangFileTestSupport.h"

namespace vessa {
namespace {

using test::FileStart;
using test::TByteBuilder;
using test::TBytes;

// NoLoad keeps the constructor off the disk; "/d/x.lng" is the name that refusals carry, as
// CountsBeyondTheBytesLeftAreRefusedBeforeAllocating checks. Without a problems collector, damaged
// input only throws.
std::unique_ptr<TvLangFile> Parse(const TBytes& bytes, TLangFileProblems* problems = nullptr) {
  auto file = std::make_unique<TvLangFile>("/d/x.lng", TvLangFile::NoLoad);
  file->LoadFromBytes(bytes, problems);
  return file;
}

// A file with the given identifier table (identifier, string, font) and nothing else.
TBytes WithIdents(const std::vector<std::pair<std::uint16_t, std::string>>& idents,
                  const std::string& version = "2.00") {
  // After FileStart come a component count of 0, the identifier count, and one record per
  // identifier: identifier word, pool offset, font word. The zero-terminated strings follow as the
  // pool. For {{1,"ab"},{2,""}} the offsets are 0 and 3.
  TByteBuilder b = FileStart(test::WithVersion(version));
  b.Word(0).Word(static_cast<std::uint16_t>(idents.size()));
  std::string pool;
  for (const auto& [ident, str] : idents) {
    b.Word(ident);
    if (version == "1.50") {
      // Only version "1.50" stores 2-byte offsets; every other version, even an unknown one, gets
      // 4 bytes, matching OffsetWidthFollowsVersion.
      b.Word(static_cast<std::uint16_t>(pool.size()));
    } else {
      b.Int32(static_cast<std::int32_t>(pool.size()));
    }
    // Font number 0 for every record.
    b.Word(0);
    pool += str;
    pool += '\0';
  }
  b.Raw(pool);
  return b.Bytes();
}

// Works in a fresh current directory, where language names resolve.
class LangFileDiskTest : public ::testing::Test {
 protected:
  // FHere is built from FDir.Path(), so FDir must be declared first; members are destroyed in
  // reverse order, so FHere goes before the directory does.
  test::TTemporaryDirectory FDir{"langfile"};
  TWorkingDirectory FHere{FDir.Path()};
};

// A missing language is created as an empty file named in lower case, and the object reports
// itself new with every table empty and an offset size of 0.
TEST_F(LangFileDiskTest, MissingLanguageCreatesEmptyFileInCurrentDirectory) {
  TvLangFile file("French");
  EXPECT_TRUE(file.IsNew());
  EXPECT_EQ(file.FileName(), LangFileNameToPath("french"));
  EXPECT_TRUE(std::filesystem::exists(FDir.File("french.lng")));
  EXPECT_EQ(std::filesystem::file_size(FDir.File("french.lng")), 0u);
  EXPECT_EQ(file.IdentCount(), 0);
  EXPECT_EQ(file.FontCount(), 0);
  EXPECT_EQ(file.NameList().Count(), 0);
  EXPECT_EQ(file.Props().Comps().Count(), 0);
  EXPECT_EQ(file.OffsetSize(), 0);
}

TEST_F(LangFileDiskTest, FileWithContentIsNotNewAndStaysUnchanged) {
  // The path is resolved before the file exists, so it is the lower-case one that the mixed-case
  // name "English" must then find.
  const std::string path = LangFileNameToPath("english");
  const TBytes bytes = WithIdents({{21, "Quit?"}});
  test::WriteAll(path, bytes);
  const auto before = std::filesystem::last_write_time(path);
  TvLangFile file("English");
  EXPECT_FALSE(file.IsNew());
  EXPECT_EQ(file.StrAt(file.FindIdent(21)).Str(), "Quit?");
  EXPECT_EQ(test::ReadAll(path), bytes);
  // Identical bytes and modification time show that loading neither rewrote nor touched the file.
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST_F(LangFileDiskTest, RefusedFilesStayUnchanged) {
  struct Case {
    TBytes Bytes;
    std::string Message;
  };
  const std::string path = LangFileNameToPath("x");
  // Offset of the first identifier record: past FileStart, the component count word and the
  // identifier count word.
  const std::size_t entries = FileStart().Size() + 4;
  TBytes cut = WithIdents({{1, "a"}});
  // A record takes 8 bytes (2 + 4 + 2), so 3 bytes past its start cut it short, and the error
  // names the record's start, entries.
  cut.resize(entries + 3);
  const Case cases[] = {
      {TBytes{'L', 'X', 0, 0}, "Not a language file or old version (1.1)"},
      {cut, "Damaged language file " + path + ": identifier table ends early at byte " +
                std::to_string(entries)},
  };
  // Each refusal must leave the file as it was, so a refused file is never replaced with a new
  // empty one.
  for (const Case& c : cases) {
    test::WriteAll(path, c.Bytes);
    try {
      TvLangFile file("x");
      ADD_FAILURE() << "loaded a file it should refuse";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_EQ(test::ReadAll(path), c.Bytes);
  }
}

TEST_F(LangFileDiskTest, FileHeldByAnotherProcessCannotBeCreated) {
  const std::string path = LangFileNameToPath("russian");
  const TBytes bytes = WithIdents({{1, "Да"}});
  test::WriteAll(path, bytes);
  // ready tells the parent that the child holds the file; done tells the child to let go.
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child ends with _exit, so its copy of the fixture is never destroyed and cannot remove the
  // directory the parent is still using.
  if (child == 0) {
    char c = 0;
    {
      // The inner block closes holder before _exit, which runs no destructors.
      TFileStream holder(path, TFileMode::OpenReadWrite);
      (void)!::write(ready[1], "r", 1);
      (void)!::read(done[0], &c, 1);
    }
    ::_exit(0);
  }
  char c = 0;
  // Waiting for the child's byte makes sure the file is held before the parent tries to open it;
  // without it the test would race.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  try {
    TvLangFile file("Russian");
    ADD_FAILURE() << "opened a file another process holds";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file " + path + ": held open by another program");
  }
  // The child is released only after the refused load, and waitpid then makes sure the file is
  // closed before it is read and loaded again.
  ASSERT_EQ(::write(done[1], "d", 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // All four pipe ends are open in the parent, as fork copied them, so each is closed here.
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  EXPECT_EQ(test::ReadAll(path), bytes);
  // Once the other process lets go, the file loads.
  EXPECT_FALSE(TvLangFile("russian").IsNew());
}

// A language file installed read-only and owned by root, as a package installs it, read by
// a program of another user; that program cannot create a missing language there either.
TEST_F(LangFileDiskTest, AnInstalledReadOnlyFileLoadsForAnotherUser) {
  const std::string path = LangFileNameToPath("english");
  test::WriteAll(path, WithIdents({{21, "Quit?"}}));
  // 0444 on the file and 0555 on the directory leave nothing writable, so a load that tried to
  // create or rewrite anything would fail.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // Installed languages live in a directory that the program cannot write.
  ASSERT_EQ(::chmod(FDir.Path().c_str(), 0555), 0);
  // Root is checked before forking; the child drops its group before its user, since after setuid
  // it could no longer change its group.
  const bool root = ::geteuid() == 0;
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // Each way the child can fail exits with its own code, which the parent's message below decodes.
  if (child == 0) {
    // Root may write anything: the program runs as nobody, as an installed program would.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    try {
      TvLangFile file("English");
      if (file.IsNew() || file.StrAt(file.FindIdent(21)).Str() != "Quit?") ::_exit(11);
    } catch (...) {
      ::_exit(12);
    }
    try {
      // Creating a missing language in the unwritable directory must throw EFCreateError carrying
      // the system's reason.
      TvLangFile missing("German");
      ::_exit(13);
    } catch (const EFCreateError& e) {
      if (e.Message() !=
          "Cannot create file " + LangFileNameToPath("german") + ": Permission denied") {
        ::_exit(14);
      }
    } catch (...) {
      ::_exit(15);
    }
    ::_exit(0);
  }
  // WIFEXITED rules out a crash before the exit code is read.
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to switch to, 11: wrong content, "
                                       "12: refused, 13 to 15: the missing file was mishandled";
  // The directory is made writable again so that FDir can remove it.
  ASSERT_EQ(::chmod(FDir.Path().c_str(), 0755), 0);
}

// Zero bytes mean a new language: nothing is read, not even the signature.
TEST(LangFileReadTest, ZeroLengthIsNewLanguage) {
  auto file = Parse({});
  EXPECT_TRUE(file->IsNew());
  EXPECT_EQ(file->OffsetSize(), 0);
  EXPECT_TRUE(file->Header().Magic.empty());
}

TEST(LangFileReadTest, AnyOtherSignatureIsRefused) {
  TBytes bytes = WithIdents({{1, "a"}});
  // The second signature byte is changed, so the bytes start "LG" instead of "LF".
  bytes[1] = 'G';
  TLangFileProblems problems;
  try {
    Parse(bytes, &problems);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Not a language file or old version (1.1)");
  }
  // The refusal is also recorded in the collector, as one fatal problem at offset 0.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].Fatal);
  EXPECT_EQ(problems[0].Offset, 0u);
}

// The expected values are the defaults that test::FileStart writes; reading each back right shows
// every header field is read in its place and with its width.
TEST(LangFileReadTest, HeaderFieldsInOrder) {
  auto file = Parse(WithIdents({}));
  const TvLangHeader& h = file->Header();
  EXPECT_EQ(h.Magic, "LF");
  EXPECT_EQ(h.Version, "2.00");
  EXPECT_EQ(file->OffsetSize(), 4);
  EXPECT_EQ(h.CurrencyFormat, 1);
  EXPECT_EQ(h.NegCurrFormat, 2);
  EXPECT_EQ(h.ThousandSeparator, ',');
  EXPECT_EQ(h.DecimalSeparator, '.');
  EXPECT_EQ(h.CurrencyDecimals, 2);
  EXPECT_EQ(h.DateSeparator, '/');
  EXPECT_EQ(h.ShortDateFormat, "dd.mm.yy");
  EXPECT_EQ(h.TimeSeparator, ':');
  EXPECT_EQ(h.LongTimeFormat, "LT");
  EXPECT_EQ(h.ShortMonthNames[11], "M12");
  EXPECT_EQ(h.ExtraNames[6], "x7");
  EXPECT_EQ(h.ExtraValues[6], 7);
  EXPECT_EQ(h.ExtraWord, 0x1234);
  EXPECT_EQ(h.ExtraByte, 0xAB);
  EXPECT_EQ(h.HeaderEndByte, 0xCD);
}

TEST(LangFileReadTest, OffsetWidthFollowsVersion) {
  const std::vector<std::pair<std::uint16_t, std::string>> idents = {
      {1, "ab"}, {2, ""}, {3, "c"}, {40000, "Ж"}};
  // "3.xx" is an unknown version and still reads 4-byte offsets.
  for (const std::string version : {"1.50", "2.00", "3.xx"}) {
    SCOPED_TRACE(version);
    auto file = Parse(WithIdents(idents, version));
    EXPECT_EQ(file->OffsetSize(), version == "1.50" ? 2 : 4);
    ASSERT_EQ(file->IdentCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(file->Idents(i).Str, idents[i].second);
    // The last string's offset is 6: "ab" with its zero takes 3 bytes, "" takes 1, "c" takes 2.
    // Identifier 40000 shows identifiers are read unsigned.
    EXPECT_EQ(file->Idents(3).Offset, 6u);
  }
}

TEST(LangFileReadTest, LongMonthNameKeepsItsFirstBytesAndLaterFieldsRight) {
  test::THeaderTexts texts;
  // Nine characters against a capacity of 6: the first six are kept and all nine bytes consumed,
  // so the next month name reads "M2".
  texts.FirstShortMonth = "Januaryyy";
  TByteBuilder b = FileStart(texts);
  b.Word(0).Word(0);
  TLangFileProblems problems;
  auto file = Parse(b.Bytes(), &problems);
  const TvLangHeader& h = file->Header();
  EXPECT_EQ(h.ShortMonthNames[0], "Januar");
  EXPECT_EQ(h.ShortMonthNames[1], "M2");
  EXPECT_EQ(h.ExtraNames[0], "x1");
  EXPECT_EQ(h.HeaderEndByte, 0xCD);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Section, "header");
  EXPECT_NE(problems[0].Message.find("ShortMonthNames[1]"), std::string::npos);
}

// Capacities count UTF-8 characters; bytes that are not valid UTF-8 count one character each.
// "воскрес" is 7 characters, over the month's 6 and within the currency's 10: one problem.
TEST(LangFileReadTest, HeaderTextCapacitiesCountCharacters) {
  // Each text is stored as the CurrencyString (capacity 10) and the first short month name
  // (capacity 6).
  struct Case {
    std::string Stored;
    std::string Currency;
    std::string Month;
    std::size_t Problems;
  };
  const Case cases[] = {
      {"руб.", "руб.", "руб.", 0},                      // 7 bytes, 4 characters
      {"воскрес", "воскрес", "воскре", 1},              // 14 bytes, 7 characters
      {"рублей рубл", "рублей руб", "рублей", 2},       // 21 bytes, 11 characters
      {"€€€€€€€€€€", "€€€€€€€€€€", "€€€€€€", 1},        // 30 bytes, 10 characters
      {"1234567890", "1234567890", "123456", 1},        // fits in bytes: read as ever
      {"\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA",  // a single-byte code page
       "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9", "\xC0\xC1\xC2\xC3\xC4\xC5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored);
    test::THeaderTexts texts = test::WithVersion("2.00", c.Stored);
    texts.FirstShortMonth = c.Stored;
    TByteBuilder b = FileStart(texts);
    b.Word(0).Word(0);
    TLangFileProblems problems;
    auto file = Parse(b.Bytes(), &problems);
    const TvLangHeader& h = file->Header();
    EXPECT_EQ(h.CurrencyString, c.Currency);
    EXPECT_EQ(h.ShortMonthNames[0], c.Month);
    // Every stored byte was consumed: the fields after the texts are read right.
    EXPECT_EQ(h.ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(h.ShortMonthNames[1], "M2");
    EXPECT_EQ(h.HeaderEndByte, 0xCD);
    EXPECT_EQ(problems.size(), c.Problems);
  }
  // One text over capacity in CurrencyString alone gives exactly one problem, at the offset
  // FileStart gives that field.
  test::THeaderTexts texts = test::WithVersion("2.00", "рублей рубл");
  TByteBuilder b = FileStart(texts);
  b.Word(0).Word(0);
  TLangFileProblems problems;
  Parse(b.Bytes(), &problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Offset, 6u);
  EXPECT_EQ(problems[0].Message,
            "CurrencyString is 11 characters, above its capacity of 10; its first 10 characters "
            "are kept");
  EXPECT_FALSE(problems[0].Fatal);
}

// After the header: 10 zero bytes, a section byte, an int32 font count, fonts as name, size word
// and style byte, 20 zero bytes, then the name list. Counts of 0 or below, even INT32_MIN, give no
// fonts and read no font bytes, so the name after them is still "name".
TEST(LangFileReadTest, FontTable) {
  struct Case {
    std::int32_t Count;
    int Fonts;
  };
  for (const Case c : {Case{2, 2}, Case{0, 0}, Case{-1, 0}, Case{INT32_MIN, 0}}) {
    SCOPED_TRACE(c.Count);
    TByteBuilder b;
    test::AddHeader(b);
    b.Zeros(10).Byte(0x33).Int32(c.Count);
    if (c.Count > 0) b.Str("Tahoma").Word(8).Byte(0x00).Str("Arial").Word(40000).Byte(0xFA);
    b.Zeros(20).Word(1).Str("name").Word(0).Word(0);
    auto file = Parse(b.Bytes());
    EXPECT_EQ(file->FontSectionByte(), 0x33);
    ASSERT_EQ(file->FontCount(), c.Fonts);
    EXPECT_EQ(file->NameList().Strings(0), "name");
    if (c.Fonts == 2) {
      EXPECT_EQ(file->Fonts(1).Name, "Arial");
      // A size of 40000 is read unsigned.
      EXPECT_EQ(file->Fonts(1).Size, 40000);
      EXPECT_EQ(file->Fonts(1).Style, 0xFA);
    }
  }
}

// Component names compare without regard to letter case, so "Form2" and "FORM2" merge and the
// components come out sorted. Within Form1, "A.Caption" and "a.caption" collapse into one path
// holding the later identifier, 3, so each list counts 2.
TEST(LangFileReadTest, PropertyIndexInAnyOrderWithRepeats) {
  TByteBuilder b = FileStart();
  b.Word(3);
  b.Str("Form2").Word(1).Str("Caption").Word(5);
  b.Str("Form1").Word(3).Str("B.Caption").Word(1).Str("A.Caption").Word(2).Str("a.caption").Word(3);
  b.Str("FORM2").Word(1).Str("Label.Caption").Word(4);
  b.Word(0);
  auto file = Parse(b.Bytes());
  TvLangProps& props = file->Props();
  ASSERT_EQ(props.Comps().Count(), 2);
  EXPECT_EQ(props.Comps().Strings(0), "Form1");
  EXPECT_EQ(props.Comps().Strings(1), "Form2");
  const TvPropList& form1 = props.PropList(0);
  ASSERT_EQ(form1.Count(), 2);
  EXPECT_EQ(form1.Strings(0), "A.Caption");
  EXPECT_EQ(form1.Idents(0), 3);
  EXPECT_EQ(props.PropList(1).Count(), 2);
}

// A loaded file's texts view its own copy of the bytes; a record copied out owns its text.
TEST(LangFileReadTest, TextsOutliveTheBytesGivenAndCopiesOutliveTheFile) {
  TvIdentRec copy;
  {
    TBytes bytes = WithIdents({{1, "one"}, {2, "two"}});
    auto file = Parse(bytes);
    // Overwriting the caller's bytes after the load must not reach the texts, and the record
    // copied out must still read after the file is gone.
    std::fill(bytes.begin(), bytes.end(), 'x');
    EXPECT_EQ(file->Idents(1).Str, "two");
    copy = file->Idents(0);
  }
  EXPECT_EQ(copy.Str, "one");
}

TEST(LangFileReadTest, IdentifierLookups) {
  auto file = Parse(WithIdents({{1, "one"}, {3, "three"}, {7, "seven"}}));
  struct Case {
    std::uint16_t Ident;
    int Position;
  };
  for (const Case c : {Case{1, 0}, Case{3, 1}, Case{7, 2}, Case{0, -1}, Case{2, -1}, Case{8, -1},
                       Case{65535, -1}}) {
    EXPECT_EQ(file->FindIdent(c.Ident), c.Position) << c.Ident;
  }
  // SearchIdent's last two arguments bound the positions searched: the empty range 0..-1 misses
  // identifier 3 at position 1, and 2..2 finds 7.
  EXPECT_EQ(file->SearchIdent(3, 0, -1), -1);
  EXPECT_EQ(file->SearchIdent(7, 2, 2), 2);
  EXPECT_EQ(Parse(WithIdents({{5, "a"}, {40000, "b"}}))->FindIdent(40000), 1);
  EXPECT_EQ(Parse(WithIdents({}))->FindIdent(0), -1);
}

TEST(LangFileReadTest, PropertyLookupAndTheOneCursor) {
  TByteBuilder b = FileStart();
  // Form1 has two paths, for identifiers 7 and 9; the table has (7, offset 0, font 2) and (9,
  // offset 3, font 0), and the pool holds "OK" and "Main".
  b.Word(1).Str("Form1").Word(2).Str("Button1.Caption").Word(7).Str("Caption").Word(9);
  b.Word(2).Word(7).Int32(0).Word(2).Word(9).Int32(3).Word(0).Raw(std::string("OK\0Main\0", 8));
  auto file = Parse(b.Bytes());
  // Names match in any letter case, and the answer is a position in the identifier table, not an
  // identifier.
  const int button = file->FindPropIdent("form1", "BUTTON1.CAPTION");
  EXPECT_EQ(button, 0);
  EXPECT_EQ(file->FindPropIdent("Form1", "Missing"), -1);
  EXPECT_EQ(file->FindPropIdent("Form9", "Caption"), -1);
  TvLangStr& first = file->StrAt(button);
  EXPECT_EQ(first.Str(), "OK");
  EXPECT_EQ(first.FontIndex(), 2);
  TvLangStr& second = file->StrAt(file->FindPropIdent("Form1", "Caption"));
  // StrAt hands back one cursor object owned by the file: the second call moves the same object,
  // so first now reads "Main".
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&second.Owner(), file.get());
  EXPECT_EQ(first.Str(), "Main");
  // A position outside the table throws EListError only when the cursor is read, and Fonts(0)
  // throws on a file with no fonts.
  EXPECT_THROW(file->StrAt(2).Str(), EListError);
  EXPECT_THROW(file->StrAt(-1).FontIndex(), EListError);
  EXPECT_THROW(file->Fonts(0), EListError);
}

// A loaded component's paths are found by hash; the answer must be the sorted search's, for
// paths in any letter case, characters that fold alike, and a damaged file's repeats.
TEST(LangFileReadTest, PropertyLookupOfALoadedFileGivesTheSortedSearchsAnswer) {
  // Identifier i + 1 goes with path i, so A.Caption is 6 and its repeat, a.caption, 11; the repeat
  // leaves 10 paths, and the later identifier wins.
  const std::vector<std::string> paths = {"Panel1.Label9.Caption",
                                          "Panel1.Label10.Caption",
                                          "Kelvin.Caption",
                                          "Страница.Caption",
                                          "A.Hint",
                                          "A.Caption",
                                          "Items.Text",
                                          "\xFF.Caption",
                                          "B.Caption",
                                          "C.Caption",
                                          "a.caption"};  // the last repeats A.Caption
  TByteBuilder b = FileStart();
  b.Word(1).Str("Form1").Word(static_cast<std::uint16_t>(paths.size()));
  for (std::size_t i = 0; i < paths.size(); ++i)
    b.Str(paths[i]).Word(static_cast<std::uint16_t>(i + 1));
  b.Word(0);
  auto file = Parse(b.Bytes());
  TvLangProps& props = file->Props();
  const TvPropList& list = props.PropList(0);
  ASSERT_EQ(list.Count(), 10);

  // The Kelvin sign must match K, Cyrillic capitals their small letters, and the invalid byte 0xFF
  // only itself. A trailing dot or an empty path is not a match.
  const struct {
    std::string Path;
    int Ident;  // -1 when not filed
  } cases[] = {
      {"Panel1.Label10.Caption", 2},
      {"PANEL1.LABEL10.CAPTION", 2},
      {"\u212Aelvin.caption", 3},
      {"СТРАНИЦА.caption", 4},
      {"a.CAPTION", 11},
      {"A.Hint", 5},
      {"\xFF.caption", 8},
      {"Panel1.Label1.Caption", -1},
      {"", -1},
      {"\xFE.Caption", -1},
      {"Items.Text.", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    int sorted = -1;
    const bool inList = list.Find(c.Path, sorted);
    EXPECT_EQ(props.Find("FORM1", c.Path), c.Ident != -1);
    // PropIndex must be the sorted list's position even where the hash found the path.
    EXPECT_EQ(props.PropIndex(), inList ? sorted : -1);
    if (c.Ident != -1) {
      EXPECT_EQ(props.Ident(), c.Ident);
    }
    EXPECT_EQ(list.IdentOf(c.Path), c.Ident);
    EXPECT_EQ(file->FindPropIdent("form1", c.Path), c.Ident == -1 ? -1 : file->FindIdent(c.Ident));
  }

  // A change leaves the hash behind; look-ups still find old and new paths.
  props.Add("Form1", "D.Caption", 20);
  // Find sets the cursor that Delete removes, so A.Caption is gone while D.Caption was added after
  // the hash was built.
  props.Find("Form1", "A.CAPTION");
  props.Delete();
  EXPECT_TRUE(props.Find("form1", "d.caption"));
  EXPECT_EQ(props.Ident(), 20);
  EXPECT_FALSE(props.Find("Form1", "A.Caption"));
  EXPECT_TRUE(props.Find("Form1", "Panel1.Label9.Caption"));
  EXPECT_EQ(props.Ident(), 1);
  EXPECT_EQ(list.IdentOf("D.CAPTION"), 20);
  EXPECT_EQ(list.IdentOf("A.Caption"), -1);
  EXPECT_EQ(list.IdentOf("Panel1.Label9.Caption"), 1);
}

// A damaged file that lists a component twice: both lists of paths are the component's, and a
// path in both answers with the later identifier, by hash as by the sorted search.
TEST(LangFileReadTest, PropertyLookupOfARepeatedComponentGivesTheSortedSearchsAnswer) {
  TByteBuilder b = FileStart();
  // Two components: Form1 with Label0 to Label7 for identifiers 1 to 8, then FORM1 again with
  // Label3 as 20 and a new Other.Caption as 21.
  b.Word(2).Str("Form1").Word(8);
  for (int i = 0; i < 8; ++i) {
    b.Str("Label" + std::to_string(i) + ".Caption").Word(static_cast<std::uint16_t>(i + 1));
  }
  b.Str("FORM1").Word(2).Str("Label3.CAPTION").Word(20).Str("Other.Caption").Word(21);
  b.Word(0);
  auto file = Parse(b.Bytes());
  const TvPropList* list = file->Props().FindComp("form1");
  ASSERT_NE(list, nullptr);

  const struct {
    std::string Path;
    int Ident;
  } cases[] = {
      {"label3.caption", 20}, {"Label7.Caption", 8}, {"OTHER.caption", 21}, {"Label9.Caption", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(list->IdentOf(c.Path), c.Ident);
    int sorted = -1;
    EXPECT_EQ(list->Find(c.Path, sorted) ? list->Idents(sorted) : -1, c.Ident);
  }
}

TEST(LangFileReadTest, PoolStringsStayInsideThePool) {
  struct Case {
    std::string Name;
    std::vector<std::uint32_t> Offsets;
    std::string Pool;
    std::vector<std::string> Strings;
  };
  // An offset outside the pool reads as empty; a string with no zero at the end runs to the pool's
  // end; two records may share one offset.
  const Case cases[] = {
      {"offset outside", {0, 9}, std::string("ab\0", 3), {"ab", ""}},
      {"empty pool", {0, 0}, "", {"", ""}},
      {"no zero at the end", {0, 3}, std::string("ab\0cd", 5), {"ab", "cd"}},
      {"shared and inside", {1, 1}, std::string("abc\0", 4), {"bc", "bc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TByteBuilder b = FileStart();
    b.Word(0).Word(static_cast<std::uint16_t>(c.Offsets.size()));
    for (std::size_t i = 0; i < c.Offsets.size(); ++i) {
      b.Word(static_cast<std::uint16_t>(i + 1)).Int32(static_cast<std::int32_t>(c.Offsets[i]));
      b.Word(0);
    }
    b.Raw(c.Pool);
    auto file = Parse(b.Bytes());
    for (std::size_t i = 0; i < c.Strings.size(); ++i) {
      EXPECT_EQ(file->Idents(static_cast<int>(i)).Str, c.Strings[i]);
    }
  }
}

TEST(LangFileReadTest, CountsBeyondTheBytesLeftAreRefusedBeforeAllocating) {
  struct Case {
    std::string Name;
    TBytes Bytes;
    std::string Section;
  };
  TByteBuilder hugeFonts;
  test::AddHeader(hugeFonts);
  // INT32_MAX fonts, 65535 names or 65535 identifiers cannot fit in the bytes left, so each count
  // is refused before any table is sized, with the section and file name.
  hugeFonts.Zeros(10).Byte(0).Int32(INT32_MAX).Zeros(20);
  TByteBuilder hugeNames;
  test::AddHeader(hugeNames);
  hugeNames.Zeros(10).Byte(0).Int32(0).Zeros(20).Word(65535).Str("a");
  TByteBuilder hugeIdents = FileStart();
  hugeIdents.Word(0).Word(65535).Zeros(100);
  const Case cases[] = {
      {"fonts", hugeFonts.Bytes(), "font table"},
      {"names", hugeNames.Bytes(), "name list"},
      {"identifiers", hugeIdents.Bytes(), "identifier table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      Parse(c.Bytes);
      ADD_FAILURE();
    } catch (const ELangFileDamaged& e) {
      EXPECT_EQ(e.Section(), c.Section);
      EXPECT_EQ(e.FileName(), "/d/x.lng");
    }
  }
}

// The sample file, written by the editor, cut at every length: each cut is refused with an
// error naming its section and an offset within the bytes, except those that only shorten
// the string pool, which load with the strings that are left. A diagnostic load (lngtool's
// check) reports every cut. The tools' tests run only a few cuts through the program.
TEST(LangFileReadTest, SampleCutAtEveryLength) {
  const TBytes whole = test::ReadAll(VESSA_TEST_DATA_DIR "/sample.lng");
  ASSERT_FALSE(whole.empty());
  const auto complete = Parse(whole);
  std::size_t poolSize = 0;
  // Each string and its terminating zero count toward the pool, which the sample stores last with
  // no shared strings, so the pool starts at whole.size() - poolSize.
  for (int i = 0; i < complete->IdentCount(); ++i) poolSize += complete->Idents(i).Str.size() + 1;
  const std::size_t poolStart = whole.size() - poolSize;
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const TBytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    TLangFileProblems problems;
    try {
      Parse(cut, &problems);
    } catch (const ELangFileDamaged&) {
    }
    // A diagnostic load reports a problem for every cut except the empty one, even where the plain
    // load succeeds.
    EXPECT_EQ(problems.empty(), length == 0);
    try {
      auto file = Parse(cut);
      // Only cuts that end inside the pool may load, and each string must then be a prefix of the
      // complete one.
      ASSERT_TRUE(length == 0 || length >= poolStart);
      EXPECT_EQ(file->IsNew(), length == 0);
      if (length == 0) continue;
      ASSERT_EQ(file->IdentCount(), complete->IdentCount());
      for (int i = 0; i < file->IdentCount(); ++i) {
        EXPECT_TRUE(complete->Idents(i).Str.Bytes().starts_with(file->Idents(i).Str));
      }
    } catch (const ELangFileDamaged& e) {
      ASSERT_LT(length, poolStart);
      // A refused cut names an offset within the bytes it had, and its message names the section
      // and that offset.
      EXPECT_LE(e.Offset(), length);
      EXPECT_NE(e.Message().find(e.Section() + " ends early at byte " + std::to_string(e.Offset())),
                std::string::npos);
    }
  }
}

TEST(LangFileReadTest, DiagnosticLoadReportsEveryProblem) {
  TByteBuilder b;
  // Version "9.99" is unknown and "twelve bytes", 12 characters, is over CurrencyString's capacity
  // of 10.
  test::AddHeader(b, test::WithVersion("9.99", "twelve bytes"));
  b.Zeros(10).Byte(0).Int32(1).Str("Tahoma").Word(8).Byte(0).Zeros(20).Word(0);
  const std::size_t index = b.Size();
  // Form2's paths B then A are out of order, and Form1 after Form2 is too; the offsets below add
  // up the sizes TByteBuilder wrote.
  b.Word(2).Str("Form2").Word(2).Str("B").Word(1).Str("A").Word(99);
  b.Str("Form1").Word(1).Str("X").Word(4);
  const std::size_t table = b.Size() + 2;
  // Records of 8 bytes from table: (4, 0, font 2) above the font count 1; (2, 2, 0) out of order;
  // (2, 50, 0) repeated and outside the 6-byte pool; (1, 4, 1) out of order. The pool "a\0b\0cd"
  // lacks a final zero.
  b.Word(4).Word(4).Int32(0).Word(2).Word(2).Int32(2).Word(0).Word(2).Int32(50).Word(0);
  b.Word(1).Int32(4).Word(1);
  b.Raw(std::string("a\0b\0cd", 6));
  TLangFileProblems problems;
  auto file = Parse(b.Bytes(), &problems);
  struct Expected {
    std::string Section;
    std::size_t Offset;
    std::string Text;
  };
  const Expected expected[] = {
      {"header", 2, "unknown version \"9.99\""},
      {"header", 6, "CurrencyString is 12 characters"},
      {"property index", index + 2 + 6 + 2 + 4, "\"A\" is out of order"},
      {"property index", index + 2 + 6 + 2 + 8, "\"Form1\" is out of order"},
      {"identifier table", table, "font number 2, above the font count 1"},
      {"identifier table", table + 8, "identifier 2 is out of order"},
      {"identifier table", table + 16, "identifier 2 is repeated"},
      {"identifier table", table + 24, "identifier 1 is out of order"},
      {"identifier table", table + 16, "offset 50, outside the pool of 6 bytes"},
      {"string pool", table + 32 + 4, "no zero byte"},
      // Out of order, the table hides identifiers 1 and 4 from the binary search too.
      {"property index", index + 12, "names identifier 1,"},
      {"property index", index + 16, "names identifier 99,"},
      {"property index", index + 28, "names identifier 4,"},
  };
  // Every problem is reported, none fatal, in the listed order, and the load still reads "cd" for
  // the last record.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE(problems[i].Message);
    EXPECT_EQ(problems[i].Section, expected[i].Section);
    EXPECT_EQ(problems[i].Offset, expected[i].Offset);
    EXPECT_NE(problems[i].Message.find(expected[i].Text), std::string::npos);
    EXPECT_FALSE(problems[i].Fatal);
  }
  EXPECT_EQ(file->Idents(3).Str, "cd");
}

TEST(LangFileReadTest, DiagnosticLoadRecordsTheRefusalToo) {
  TBytes bytes = WithIdents({{1, "a"}});
  // Removing 6 bytes drops the 2-byte pool and the record's last 4 bytes, so the refusal is
  // recorded at the record's start, size - 4.
  bytes.resize(bytes.size() - 6);
  TLangFileProblems problems;
  EXPECT_THROW(Parse(bytes, &problems), ELangFileDamaged);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].Fatal);
  EXPECT_EQ(problems[0].Section, "identifier table");
  EXPECT_EQ(problems[0].Offset, bytes.size() - 4);
}

TEST(LangFileReadTest, ApplyLocaleCopiesEveryLocaleMemberEmptyOnesToo) {
  // FormatSettings is shared by every test, so it is saved and restored before any check runs.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.CurrencyString = "$";
  FormatSettings.LongDateFormat = "dddd";
  FormatSettings.ShortDayNames[6] = "Sat";
  auto file = Parse(WithIdents({}));
  file->ApplyLocale();
  const TFormatSettings applied = FormatSettings;
  FormatSettings = saved;
  // Empty header texts replace what was set, such as "$" and "dddd", instead of being skipped.
  EXPECT_EQ(applied.CurrencyString, "");
  EXPECT_EQ(applied.CurrencyFormat, 1);
  EXPECT_EQ(applied.NegCurrFormat, 2);
  EXPECT_EQ(applied.ThousandSeparator, ',');
  EXPECT_EQ(applied.DecimalSeparator, '.');
  EXPECT_EQ(applied.CurrencyDecimals, 2);
  EXPECT_EQ(applied.DateSeparator, '/');
  EXPECT_EQ(applied.ShortDateFormat, "dd.mm.yy");
  EXPECT_EQ(applied.LongDateFormat, "");
  EXPECT_EQ(applied.TimeSeparator, ':');
  EXPECT_EQ(applied.TimeAMString, "");
  EXPECT_EQ(applied.TimePMString, "");
  EXPECT_EQ(applied.ShortTimeFormat, "");
  EXPECT_EQ(applied.LongTimeFormat, "LT");
  EXPECT_EQ(applied.ShortMonthNames[0], "");
  EXPECT_EQ(applied.ShortMonthNames[11], "M12");
  EXPECT_EQ(applied.LongMonthNames[0], "");
  EXPECT_EQ(applied.ShortDayNames[6], "");
  EXPECT_EQ(applied.LongDayNames[6], "");
}

}  // namespace
}  // namespace vessa
