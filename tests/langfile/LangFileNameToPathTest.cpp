#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "langfile/LangFile.h"
#include "langfile/LangFileNameToPath.h"
#include "tests/langfile/LangFileTestSupport.h"

namespace vessa {
namespace {

namespace fs = std::filesystem;

struct TNameCase {
  std::string Name;
  std::string Path;  // "<cwd>/" stands for the working directory
};

void ExpectPaths(std::initializer_list<TNameCase> cases) {
  const std::string cwd = fs::current_path().string();
  for (const TNameCase& c : cases) {
    std::string expected = c.Path;
    if (expected.starts_with("<cwd>/")) expected = cwd + expected.substr(5);
    EXPECT_EQ(LangFileNameToPath(c.Name), expected) << c.Name;
    // On a file system that tells letter cases apart, a name spelt as its file is that file.
    EXPECT_EQ(LangFileToRead(c.Name), expected) << c.Name;
  }
}

TEST(LangFileNameToPathTest, NamesWithoutFiles) {
  const test::TTemporaryDirectory dir("langfile");
  TWorkingDirectory cwd(dir.Path());
  ExpectPaths({
      {"English", "<cwd>/english.lng"},
      {"Russian.LNG", "<cwd>/russian.lng"},
      {"Русский", "<cwd>/русский.lng"},
      {"my.lng.old", "<cwd>/my.lng.old"},
      {"lang\\German", "lang/german.lng"},
      {"lang/german", "lang/german.lng"},
      {"/abs/Ukrainian", "/abs/ukrainian.lng"},
      // Directories stay as written; only the file name is lower-cased.
      {"/Opt/App/Lang/German", "/Opt/App/Lang/german.lng"},
      {"C:\\Lang\\Ukrainian", "C:/Lang/ukrainian.lng"},
      {"c:french", "<cwd>/c:french.lng"},
  });
}

TEST(LangFileNameToPathTest, FileNameMatchesAnEntryWhateverItsLetterCase) {
  const test::TTemporaryDirectory dir("langfile");
  TWorkingDirectory cwd(dir.Path());
  fs::create_directories("Lang/Sub");
  for (const char* file : {"English.lng", "Русский.lng", "Lang/Sub/German.lng", "both.lng",
                           "Both.lng", "MIXED.lng", "Mixed.lng", "Upper.LNG"}) {
    std::ofstream(file).put('x');
  }
  ExpectPaths({
      {"English", "<cwd>/English.lng"},
      {"english", "<cwd>/English.lng"},
      {"ENGLISH.LNG", "<cwd>/English.lng"},
      {"русский", "<cwd>/Русский.lng"},
      {"Lang\\Sub\\german", "Lang/Sub/German.lng"},
      {dir.File("Lang/Sub/GERMAN"), dir.File("Lang/Sub/German.lng")},
      // An exact spelling wins; among other spellings the lower-case one, then byte order.
      {"Both", "<cwd>/Both.lng"},
      {"BOTH", "<cwd>/both.lng"},
      {"mixed", "<cwd>/MIXED.lng"},
      {"upper", "<cwd>/Upper.LNG"},
      // A directory in other letter case is another directory.
      {"lang/sub/german", "lang/sub/german.lng"},
      {"french", "<cwd>/french.lng"},
  });
}

TEST(LangFileNameToPathTest, LanguageLoadsItsFileWhateverItsLetterCaseAndLeavesNoStrayFile) {
  const test::TTemporaryDirectory dir("langfile");
  TWorkingDirectory cwd(dir.Path());
  TvLangFileEdit written(dir.File("German.lng"), TvLangFile::NoLoad);
  test::FillSample(written);
  written.Save();

  const TvLangFile german("german");
  EXPECT_FALSE(german.IsNew());
  EXPECT_EQ(german.FileName(), dir.File("German.lng"));
  EXPECT_EQ(german.IdentCount(), written.IdentCount());
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace vessa
