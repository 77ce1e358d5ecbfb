/*
 * Tests GetLanguages, which fills a string list with the language names found as .lng entries in
 * LangDirPath, or in the working directory when that is empty. The cases show the list is cleared
 * first, names are added through the list's own Add, only the lowercase ".lng" ending counts and
 * is dropped, directories with that ending count too, names come in name order with case ignored,
 * and a directory that cannot be listed raises EInOutError, leaving the list and the working
 * directory as they were.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/classes/StringList.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/GetLanguages.h"

namespace vessa::vessa_test {
namespace {

namespace fs = std::filesystem;

class GetLanguagesTest : public LocaliserFixture {
 protected:
  // Writes one byte, so the file is not empty.
  static void Touch(const fs::path& path) { std::ofstream(path).put('x'); }

  // The directory enumeration's order is the file system's: compare as a set.
  static std::multiset<std::string> Names(const TStrings& list) {
    // A multiset keeps duplicates, so a name listed twice would fail the comparison.
    std::multiset<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.insert(list.Strings(i));
    return names;
  }
};

TEST_F(GetLanguagesTest, ListsEveryLngEntryWithoutItsEnding) {
  for (const char* file : {"english.lng", "Russian.lng", "en.us.lng", "notes.txt", "upper.LNG",
                           "lng", "english.lng.bak"}) {
    Touch(file);
  }
  fs::create_directory("dir.lng");
  fs::create_directory("other");
  TStringList list;
  list.Add("stale");

  GetLanguages(list);
  // "upper.LNG", "lng", "notes.txt" and "english.lng.bak" give no name, while the directory
  // "dir.lng" gives "dir"; "stale" is gone because the list is cleared.
  EXPECT_EQ(Names(list), (std::multiset<std::string>{"english", "Russian", "en.us", "dir"}));
}

TEST_F(GetLanguagesTest, NamesGoThroughTheListsOwnAdd) {
  for (const char* file : {"ukrainian.lng", "english.lng", "Russian.lng"}) Touch(file);
  TStringList list;
  // A sorted list orders the names itself, with case ignored, as its Add places them.
  list.SetSorted(true);

  GetLanguages(list);
  EXPECT_EQ(list.Text(), "english\r\nRussian\r\nukrainian\r\n");
}

TEST_F(GetLanguagesTest, ListsInNameOrderWhateverTheFileSystemsOrder) {
  for (const char* file : {"ukrainian.lng", "Russian.lng", "english.lng", "german.lng"}) {
    Touch(file);
  }
  TStringList list;

  GetLanguages(list);
  // Even an unsorted list gets the names in order with case ignored: "german" before "Russian".
  EXPECT_EQ(list.Text(), "english\r\ngerman\r\nRussian\r\nukrainian\r\n");
}

TEST_F(GetLanguagesTest, EmptyDirectoryEmptiesTheList) {
  TStringList list;
  list.Add("stale");

  GetLanguages(list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(GetLanguagesTest, RelativeDirectoryIsBelowTheWorkingDirectoryAndAbsoluteIsItself) {
  fs::create_directory("langs");
  Touch("langs/ukrainian.lng");
  Touch("english.lng");
  fs::create_directory("elsewhere");
  TStringList list;

  LangDirPath = "langs";
  GetLanguages(list);
  EXPECT_EQ(Names(list), std::multiset<std::string>{"ukrainian"});
  // Listing a relative directory leaves the working directory where it was.
  EXPECT_EQ(fs::current_path(), TempDir());

  // Moves the working directory for this scope, so an absolute LangDirPath must be found without
  // it.
  TWorkingDirectory elsewhere(TempDir() / "elsewhere");
  LangDirPath = (TempDir() / "langs").string();
  list.Clear();
  GetLanguages(list);
  EXPECT_EQ(Names(list), std::multiset<std::string>{"ukrainian"});
  EXPECT_EQ(fs::current_path(), TempDir() / "elsewhere");
}

TEST_F(GetLanguagesTest, BackslashInTheDirectorySeparatesDirectories) {
  fs::create_directories("langs/Sub");
  Touch("langs/Sub/german.lng");
  TStringList list;

  // The backslash is treated as a directory separator, so this finds langs/Sub.
  LangDirPath = "langs\\Sub";
  GetLanguages(list);
  EXPECT_EQ(list.Text(), "german\r\n");
}

TEST_F(GetLanguagesTest, EveryListedNameLoadsItsOwnFile) {
  WriteLangFile("English.lng", {.Messages = {{21, "Quit?"}}});
  WriteLangFile("russian.lng", {.Messages = {{21, "Выйти?"}}});
  WriteLangFile("Ukrainian.lng", {.Messages = {{21, "Вийти?"}}});
  TStringList list;

  GetLanguages(list);
  ASSERT_EQ(list.Text(), "English\r\nrussian\r\nUkrainian\r\n");
  // The lowercase and uppercase spellings load the same files, as IsNew being false shows; the
  // last pass leaves Ukrainian loaded.
  for (const char* name : {"English", "russian", "Ukrainian", "english", "UKRAINIAN"}) {
    SetLanguage(name);
    EXPECT_FALSE(SharedLangFile->IsNew()) << name;
    EXPECT_NE(GetLangStr(21), "") << name;
  }
  EXPECT_EQ(GetLangStr(21), "Вийти?");
  // No stray empty file appeared beside the real ones.
  list.Clear();
  GetLanguages(list);
  EXPECT_EQ(list.Text(), "English\r\nrussian\r\nUkrainian\r\n");
}

TEST_F(GetLanguagesTest, DirectoryThatCannotBeListedRaisesAndLeavesTheListAlone) {
  Touch("english.lng");
  Touch("plain.txt");
  struct TCase {
    const char* Dir;
    int Code;
    const char* Message;
  };
  // Each case gives its errno code and message: a missing name, a plain file, and an absolute path
  // that does not exist.
  const TCase cases[] = {
      {"missing", ENOENT, "File not found"},
      {"plain.txt", ENOTDIR, "Invalid filename"},
      {"/nonexistent-vessa-dir", ENOENT, "File not found"},
  };
  for (const TCase& c : cases) {
    LangDirPath = c.Dir;
    TStringList list;
    list.Add("kept");
    try {
      GetLanguages(list);
      ADD_FAILURE() << c.Dir << ": nothing raised";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), c.Code) << c.Dir;
      EXPECT_EQ(error.Message(), c.Message) << c.Dir;
    }
    // The raise comes before the list is cleared, so "kept" remains.
    EXPECT_EQ(list.Text(), "kept\r\n") << c.Dir;
    EXPECT_EQ(fs::current_path(), TempDir()) << c.Dir;
  }
}

}  // namespace
}  // namespace vessa::vessa_test
