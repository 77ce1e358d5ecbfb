/*
 * Checks message formatting: plural forms chosen by each language's rules, select, number and date
 * arguments shaped by the locale, arguments left out, apostrophes and broken patterns. It also
 * checks how language names map to locale identifiers, and that FormatLangStr formats the current
 * language's message in that language's locale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Messages.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/LangState.h"
#include "vessa/LanguageLocale.h"
#include "vessa/MessageFormat.h"

namespace vessa::vessa_test {
namespace {

// Each count takes a form by the language's rule: in both ru and uk, 22 falls under "few", 11
// under "many" and 21 under "one".
constexpr const char* kRussianFiles =
    "{count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}";
constexpr const char* kUkrainianFiles =
    "{count, plural, one {# файл} few {# файли} many {# файлів} other {# файлу}}";

TEST(MessageFormatTest, PluralsFollowTheRulesOfTheLanguage) {
  struct TCase {
    long long Count;
    const char* Russian;
    const char* Ukrainian;
  };
  // 11 against 21 and 101 shows that the rule looks at more than the last digit: 11 takes the
  // "many" form, while 21 and 101 take "one".
  const TCase cases[] = {
      {0, "0 файлов", "0 файлів"},  {1, "1 файл", "1 файл"},        {2, "2 файла", "2 файли"},
      {5, "5 файлов", "5 файлів"},  {11, "11 файлов", "11 файлів"}, {21, "21 файл", "21 файл"},
      {22, "22 файла", "22 файли"}, {25, "25 файлов", "25 файлів"}, {101, "101 файл", "101 файл"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FormatMessage(kRussianFiles, "ru", {{"count", c.Count}}), c.Russian) << c.Count;
    EXPECT_EQ(FormatMessage(kUkrainianFiles, "uk", {{"count", c.Count}}), c.Ukrainian) << c.Count;
  }
}

TEST(MessageFormatTest, ChoicesNumbersAndDatesTakeTheLocale) {
  const char* choice = "{who, select, female {Sie hat} other {Er hat}} {n, number} Dateien";
  // German groups thousands with dots and writes 2.5 with a comma; "x" matches no branch of the
  // select, so "other" is taken.
  EXPECT_EQ(FormatMessage(choice, "de", {{"who", "female"}, {"n", 1234567}}),
            "Sie hat 1.234.567 Dateien");
  EXPECT_EQ(FormatMessage(choice, "de", {{"who", std::string("x")}, {"n", 2.5}}),
            "Er hat 2,5 Dateien");
  EXPECT_EQ(
      FormatMessage("{when, date, long}", "de", {{"when", TvMessageDate{EncodeDate(2024, 3, 1)}}}),
      "1. März 2024");
  // An argument the caller leaves out stays visible, and an unsigned count is taken as is.
  EXPECT_EQ(FormatMessage("{a} and {b}", "en", {{"a", std::size_t{3}}}), "3 and {b}");
  // A lone apostrophe is text; a doubled one is one apostrophe.
  EXPECT_EQ(FormatMessage("Don't close {name}''s window", "en", {{"name", "Ann"}}),
            "Don't close Ann's window");
}

TEST(MessageFormatTest, ABrokenPatternIsRefused) {
  try {
    // The plural's closing brace is missing, so the pattern never ends.
    FormatMessage("{count, plural, one {# file}", "en", {{"count", 1}});
    FAIL() << "no error";
  } catch (const EMessageFormat& e) {
    EXPECT_NE(e.Message().find("Not a message pattern"), std::string::npos) << e.Message();
  }
}

TEST(MessageFormatTest, LanguageNamesNameTheirLocale) {
  // The cases show names matched without regard to case, a folder and trailing extensions dropped,
  // a hyphen turned into an underscore, and nullopt for a name with no known locale, the empty one
  // included.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Russian", "ru"},
      {"ukrainian", "uk"},
      {"English", "en"},
      {"GERMAN", "de"},
      {"ru", "ru"},
      {"uk_UA", "uk_UA"},
      {"pt-BR", "pt_BR"},
      {"Klingon", std::nullopt},
      {"xx", std::nullopt},
      {"", std::nullopt},
      {"lang/german", "de"},
      {"lang\\Russian.lng", "ru"},
      {"lang.lng/klingon", std::nullopt},
      {"russian.LNG", "ru"},
      {"ukrainian.lng.old", "uk"},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(LanguageLocaleId(name), id) << name;
}

using FormatLangStrTest = LocaliserFixture;

TEST_F(FormatLangStrTest, TheCurrentLanguagesMessageIsFormattedInItsLocale) {
  WriteLangFile("russian.lng", {.Messages = {{30, kRussianFiles}, {31, "{broken"}}});
  SetLanguage("russian");
  // Ties the catalogue name to identifier 30, under which the file above stores the plural
  // pattern.
  static_assert(Msg::FilesCopied.Ident() == 30);
  EXPECT_EQ(GetLangStr(Msg::FilesCopied), kRussianFiles);
  EXPECT_EQ(FormatLangStr(Msg::FilesCopied, {{"count", 22}}), "22 файла");
  // A message the file lacks is empty, as GetLangStr gives it.
  EXPECT_EQ(FormatLangStr(TvMessage<32>{}, {{"count", 1}}), "");
  try {
    // Message 31 holds an unfinished pattern; the error names its number and the language.
    FormatLangStr(TvMessage<31>{}, {});
    FAIL() << "no error";
  } catch (const EMessageFormat& e) {
    EXPECT_NE(e.Message().find("Message 31 of russian"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace vessa::vessa_test
