#include <locale.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/runtime/FormatSettings.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/LangJson.h"

namespace vessa::lngtool::test {
namespace {

constexpr const char* kRussian = "ru_RU.UTF-8";

// Locales live outside the tests' temporary directories: the system's own ru_RU.UTF-8 when it
// is installed, otherwise one compiled once from the system's locale sources into a directory
// that LOCPATH names for lngtool and for this process. Without either the tests are skipped.
class LocaleCommandTest : public TToolTest {
 protected:
  static void SetUpTestSuite() {
    if (LocaleExists(kRussian)) {
      Available = true;
      return;
    }
    LocPath = std::make_unique<vessa::test::TTemporaryDirectory>("lngtool-locale");
    const std::string command = "localedef -c -i ru_RU -f UTF-8 " +
                                ShellQuote(LocPath->File(kRussian)) + " >/dev/null 2>&1";
    // localedef reports warnings through its exit status; whether the locale opens decides.
    [[maybe_unused]] const int status = std::system(command.c_str());
    ::setenv("LOCPATH", LocPath->Path().c_str(), 1);
    Available = LocaleExists(kRussian);
  }
  static void TearDownTestSuite() {
    if (!LocPath) return;
    ::unsetenv("LOCPATH");
    LocPath.reset();
  }
  void SetUp() override {
    if (!Available) GTEST_SKIP() << "no ru_RU.UTF-8 locale, and none could be compiled";
  }

  static bool LocaleExists(const std::string& name) {
    const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    ::freelocale(locale);
    return true;
  }

  // The locale block the run time would give `path`'s file from the locale, as JSON.
  static std::string Expected(const TvLangFile& file) {
    TLangDocument expected("unused.lng");
    expected.Header() = file.Header();
    expected.CaptureLocale(*LocaleFormatSettings(kRussian));
    return LocaleToJson(expected.Header(), TTextCodec()).dump();
  }

  static std::unique_ptr<TLangDocument> Load(const std::string& path) {
    auto file = std::make_unique<TLangDocument>(path);
    file->LoadFromBytes(Bytes(ReadText(path)));
    return file;
  }

  static inline bool Available = false;
  static inline std::unique_ptr<vessa::test::TTemporaryDirectory> LocPath;
};

TEST_F(LocaleCommandTest, FillsTheLocaleBlockAsTheRunTimeReadsItAndReportsEachCut) {
  const std::string base = WriteLang("english.lng", FillSample);
  const TRun run = Run({"locale", base, "--from", kRussian, "-o", File("russian.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const auto russian = Load(File("russian.lng"));
  const auto english = Load(base);
  EXPECT_EQ(LocaleToJson(russian->Header(), TTextCodec()).dump(), Expected(*english));
  EXPECT_EQ(russian->Header().CurrencyString, "₽");
  EXPECT_EQ(russian->Header().DecimalSeparator, ',');
  EXPECT_TRUE(std::string("Январь").starts_with(russian->Header().LongMonthNames[0]));
  // Everything outside the locale block stays, and the input is untouched.
  EXPECT_EQ(russian->Header().ExtraWord, english->Header().ExtraWord);
  EXPECT_EQ(russian->IdentCount(), english->IdentCount());
  EXPECT_EQ(russian->Fonts(1).Style, 0xF1);
  EXPECT_EQ(Read("english.lng"), WriterBytes(FillSample));
  // Each line names a text that did not fit, as it was and as it is kept.
  std::istringstream lines(run.Err);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.starts_with(File("russian.lng") + ": ")) << line;
    EXPECT_NE(line.find("\" cut to \""), std::string::npos) << line;
  }
  const TFormatSettings settings = *LocaleFormatSettings(kRussian);
  if (settings.LongDayNames[0] != russian->Header().LongDayNames[0]) {
    EXPECT_NE(run.Err.find("LongDayNames[0]: \"" + settings.LongDayNames[0] + "\" cut to \"" +
                           russian->Header().LongDayNames[0] + "\"\n"),
              std::string::npos)
        << run.Err;
  }
}

TEST_F(LocaleCommandTest, ImportTakesTheLocaleFromTheSystemInsteadOfThePoFile) {
  const std::string base = WriteLang("english.lng", FillSample);
  ASSERT_EQ(Run({"export-po", base, base, "-o", File("ru.po")}).Code, 0);
  const TRun run =
      Run({"import-po", base, File("ru.po"), "--locale", kRussian, "-o", File("russian.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(LocaleToJson(Load(File("russian.lng"))->Header(), TTextCodec()).dump(),
            Expected(*Load(base)));
}

TEST_F(LocaleCommandTest, RefusesAMissingLocaleAndACodePageThatCannotHoldIt) {
  const std::string base = WriteLang("english.lng", FillSample);
  const TRun missing = Run({"locale", base, "--from", "xx_NOWHERE.UTF-8"});
  EXPECT_EQ(missing.Code, 2);
  EXPECT_NE(missing.Err.find("the system has no locale xx_NOWHERE.UTF-8"), std::string::npos)
      << missing.Err;
  const TRun narrow = Run({"locale", base, "--from", kRussian, "--codepage", "windows-1251"});
  EXPECT_EQ(narrow.Code, 1);
  EXPECT_NE(narrow.Err.find("CurrencyString: \"₽\" holds U+20BD"), std::string::npos)
      << narrow.Err;
  EXPECT_EQ(Read("english.lng"), WriterBytes(FillSample));
}

}  // namespace
}  // namespace vessa::lngtool::test
