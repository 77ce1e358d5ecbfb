/*
 * Tests CompareMessagePatterns and IsMessagePattern, which judge an ICU MessageFormat translation
 * against its base, and the import-po and check commands that report what they find. Only keys
 * like #3 whose base is a pattern with arguments are judged; form paths like Form1|Caption and
 * plain texts pass as they stand. The arguments must match both ways, and each plural must give
 * every category the translation's language needs. PluralImportTest writes a base with a caption
 * and plural message 30, then builds PO files shaped as export-po writes them, varying only the
 * message's translation.
 */
#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/MessagePatterns.h"

namespace vessa::lngtool::test {
namespace {

// Only one and other, enough for English but not for Russian or Ukrainian.
constexpr const char* kFiles = "{count, plural, one {# file} other {# files}}";

TEST(MessagePatternsTest, ATranslationKeepsTheArgumentsAndGivesEveryCategoryOfItsLanguage) {
  struct TCase {
    const char* Key;
    const char* Base;
    const char* Translation;
    const char* Locale;
    std::vector<std::string> Problems;
  };
  // In the Ukrainian case an explicit =1 branch does not stand in for the category one. In the
  // ordinal case German needs only other, so the translation may drop the base's one, two and few.
  const TCase cases[] = {
      {"#3",
       kFiles,
       "{count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}",
       "ru",
       {}},
      {"#3",
       kFiles,
       "{count, plural, one {# файл} many {# файлов} other {# файла}}",
       "ru",
       {"the plural of {count} lacks the category \"few\", which Russian needs"}},
      {"#3",
       kFiles,
       "{count, plural, =1 {один файл} other {# файлів}}",
       "uk",
       {"the plural of {count} lacks the category \"one\", which Ukrainian needs",
        "the plural of {count} lacks the category \"few\", which Ukrainian needs",
        "the plural of {count} lacks the category \"many\", which Ukrainian needs"}},
      // A plural inside a choice is checked too.
      {"#3",
       "{who, select, me {I have} other {{who} has}} {n, plural, one {# file} other {# files}}",
       "{who, select, me {У меня} other {У {who}}} {n, plural, one {# файл} other {# файла}}",
       "ru",
       {"the plural of {n} lacks the category \"few\", which Russian needs",
        "the plural of {n} lacks the category \"many\", which Russian needs"}},
      {"#3",
       "{n, selectordinal, one {#st} two {#nd} few {#rd} other {#th}}",
       "{n, selectordinal, other {#.}}",
       "de",
       {}},
      {"#3",
       "{name} copied {count} files",
       "{name} hat Dateien kopiert",
       "de",
       {"the translation lacks the argument {count}"}},
      {"#3",
       "{name} copied",
       "{nam} kopiert",
       "de",
       {"the translation lacks the argument {name}",
        "the translation has the argument {nam}, which the base lacks"}},
      // Without a language only the arguments are compared.
      {"#3", kFiles, "{count, plural, other {# файла}}", "", {}},
      // Form texts and plain messages are shown as they stand, braces and all.
      {"Form1|Caption", kFiles, "{broken", "ru", {}},
      {"#3", "Really exit?", "{broken", "ru", {}},
  };
  // Problems are compared as a whole list, in order, so both their wording and their count matter.
  for (const TCase& c : cases) {
    EXPECT_EQ(CompareMessagePatterns(c.Key, c.Base, c.Translation, c.Locale), c.Problems)
        << c.Translation;
  }
  // An unclosed translation of a pattern base gives exactly one problem, carrying ICU's error name
  // after "U_".
  const auto broken = CompareMessagePatterns("#3", kFiles, "{count, plural, one {# Datei}", "de");
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_TRUE(broken[0].starts_with("the translation is not a message pattern (U_")) << broken[0];
  EXPECT_TRUE(IsMessagePattern("#3", kFiles));
  EXPECT_FALSE(IsMessagePattern("Form1|Caption", kFiles));
  // A base that does not parse as a pattern with arguments is not treated as one, even under a #
  // key.
  EXPECT_FALSE(IsMessagePattern("#3", "No {arguments'} here"));
}

// A base with a plural message, and its template as export-po writes it.
class PluralImportTest : public TToolTest {
 protected:
  void SetUp() override {
    WriteLang("english.lng", [](TLangDocument& f) {
      f.Props().Add("Form1", "Caption", 1);
      f.AppendIdent(1, "Main window", 0);
      f.AppendIdent(30, kFiles, 0);
    });
  }

  // The Language header is what import-po takes the plural rules from, and the "#. name" comment
  // gives the name used in its messages.
  std::string Po(const std::string& language, const std::string& files) const {
    return "msgid \"\"\nmsgstr \"\"\n\"Language: " + language +
           "\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgctxt \"Form1|Caption\"\n"
           "msgid \"Main window\"\nmsgstr \"Окно\"\n\n#. ident: 30\n#. name: FilesCopied\n" +
           files;
  }
  // The msgctxt "#30" ties the entry to identifier 30 in the base.
  std::string Files(const std::string& translation) const {
    return "msgctxt \"#30\"\nmsgid \"" + std::string(kFiles) + "\"\nmsgstr \"" + translation +
           "\"\n";
  }
};

TEST_F(PluralImportTest, ATranslationLackingACategoryIsRefusedNamingTheMessage) {
  Write("ru.po", Po("ru", Files("{count, plural, one {# файл} many {# файлов} other {# файла}}")));
  TRun run = Run({"import-po", File("english.lng"), File("ru.po"), "-o", File("russian.lng")});
  // Russian needs "few", so the import fails with code 1, naming both the key and FilesCopied, and
  // writes no file.
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("#30 (FilesCopied): the plural of {count} lacks the category \"few\", "
                         "which Russian needs"),
            std::string::npos)
      << run.Err;
  EXPECT_FALSE(Exists("russian.lng"));

  const std::string full =
      "{count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}";
  Write("ru.po", Po("ru", Files(full)));
  // More branches mean more braces; the pattern's check judges them, not the brackets check.
  run =
      Run({"import-po", "--strict", File("english.lng"), File("ru.po"), "-o", File("russian.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;

  // check --base takes the language from the file's name.
  WriteLang("ukrainian.lng", [](TLangDocument& f) {
    f.Props().Add("Form1", "Caption", 1);
    f.AppendIdent(1, "Вікно", 0);
    f.AppendIdent(30, "{count, plural, one {# файл} other {# файлів}}", 0);
  });
  // check reports on stdout, not stderr, and names only the key, since a language file holds no
  // message names.
  run = Run({"check", "--base", File("english.lng"), File("ukrainian.lng")});
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Out.find("#30: the plural of {count} lacks the category \"few\", which Ukrainian "
                         "needs"),
            std::string::npos)
      << run.Out;
}

TEST_F(PluralImportTest, MsgidPluralIsRefusedPointingToThePatternSyntax) {
  // A gettext plural entry with msgid_plural and indexed msgstr lines.
  Write("ru.po", Po("ru", "msgctxt \"#30\"\nmsgid \"" + std::string(kFiles) +
                              "\"\nmsgid_plural \"files\"\nmsgstr[0] \"файл\"\n"
                              "msgstr[1] \"файла\"\nmsgstr[2] \"файлов\"\n"));
  const TRun run =
      Run({"import-po", File("english.lng"), File("ru.po"), "-o", File("russian.lng")});
  // The entry is refused with code 1 and no output file, and the message points to the pattern
  // syntax instead.
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("#30: msgid_plural is not read, since a language file holds one text per "
                         "message; write the forms into the text as an ICU MessageFormat plural"),
            std::string::npos)
      << run.Err;
  EXPECT_FALSE(Exists("russian.lng"));
}

}  // namespace
}  // namespace vessa::lngtool::test
