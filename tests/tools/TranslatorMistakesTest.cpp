// A PO file of translator mistakes and of correct translations that look suspicious, through
// import-po: each mistake is reported by the check named for it and by no other, none of the
// correct translations is reported, and every report line has the shared form
// FILE:LINE: CHECK: KEY: MESSAGE with the line of the message's msgstr.

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

// One PO message to import, with its msgid in Base and its msgstr in Translation.
struct TCase {
  const char* Base;
  const char* Translation;
  const char* Check;  // the check that must report it; empty for a correct translation
};

// Each entry becomes one string of the base file and one PO message, both reached through Key(i).
// Entry 0 is an accelerators mistake, which the --strict run below looks for.
const TCase kCases[] = {
    // Mistakes.
    {"&Open", "Открыть", "accelerators"},
    {"&Save", "&Сохр&анить", "accelerators"},
    {"%d of %s", "%s из %d", "printf"},
    {"%5.2f MB", "%f МБ", "printf"},
    {"Copied %s", "Скопировано", "printf"},
    {"%s: %d files", "%s: %d файлов %s", "printf"},
    {"100%% of %d", "100% из %d", "printf"},
    {"%1 of %2", "%1 из", "qt-markers"},
    {"%L1 files", "%1 файлов", "qt-markers"},
    {"%1 and %1", "%1 и", "qt-markers"},
    {"Line one\nLine two", "Строка один Строка два", "newlines"},
    {"Done\n", "Готово", "newlines"},
    {"Name:\tValue", "Имя: Значение", "tabs"},
    {" Name", "Имя", "start-whitespace"},
    {"\u00A0Name", "Имя", "start-whitespace"},
    {"Name: ", "Имя:", "end-whitespace"},
    {"Size (MB)", "Размер МБ", "brackets"},
    {"[Default]", "[По умолчанию", "brackets"},
    {"<b>Bold</b> text", "<i>Жирный</i> текст", "tags"},
    {"Click <a href=\"https://vessa.org\">here</a>",
     "Нажмите <a href=\"https://vesa.org\">здесь</a>", "tags"},
    {"See https://vessa.org/help", "См. https://vessa.org/hlep", "urls"},
    {"Write to help@vessa.org", "Пишите на help@vesa.org", "emails"},
    {"Wait 30 seconds", "Подождите 3 секунды", "numbers"},
    {"Version 2.1", "Версия 2.2", "numbers"},
    {"Open the file", "Открыть файл файл", "double-words"},
    {"Saved.", "Сохранено", "end-punctuation"},
    {"Name:", "Имя", "end-punctuation"},
    {"Quit?", "Выйти.", "end-punctuation"},
    {"Stop!", "Стоп", "end-punctuation"},
    {"Open...", "Открыть", "end-punctuation"},
    // Correct translations that look suspicious.
    {"%1 of %2", "%2 из %1", ""},
    {"Copied %1 of %2", "Cxxopied %1 of %2xxx", ""},  // podebug's rewrite of a Qt text
    {"%L1 MB", "%L1 МБ", ""},
    {"Open \"%1\"", "Открыть «%1»", ""},
    {"He said \"Stop.\"", "Он сказал «Стоп.»", ""},
    {"Loading...", "Загрузка…", ""},
    {"Save As", "enregistrer sous", ""},
    {"Are you sure?", "Êtes-vous sûr\u00A0?", ""},
    {"File: %1", "Fichier\u00A0: %1", ""},
    {"Name: ", "Nom : ", ""},
    {"<p>&quot;Hi&quot; &amp; bye</p>", "<p>\"Привет\" и пока</p>", ""},
    {"<a href=\"https://vessa.org\" title=\"Home\">Home</a>",
     "<a href=\"https://vessa.org\" title=\"Главная\">Главная</a>", ""},
    {"&Open", "О&ткрыть", ""},
    {"Fish && Chips", "Рыба и картошка", ""},
    {"100% sure", "100 % sûr", ""},
    {"Delete?", "删除？", ""},
    {"Saved.", "已保存。", ""},
    {"Quit?", "Έξοδος;", ""},
    {"Page 2", "صفحة ٢", ""},
    {"1,000 files", "1 000 файлов", ""},
};

// The msgctxt of entry i, for example Key(3) is "Form1|T3.Caption". It matches the form "Form1"
// and path "T3.Caption" under which the entry is filed in the base file.
std::string Key(std::size_t i) { return "Form1|T" + std::to_string(i) + ".Caption"; }

// `text` as a PO string literal.
std::string PoString(std::string_view text) {
  // Only quotes, backslashes, newlines and tabs are escaped; every other byte, UTF-8 included, is
  // copied as it is, so each literal stays on one line.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

using TranslatorMistakesTest = TToolTest;

TEST_F(TranslatorMistakesTest, EachMistakeIsReportedByItsCheckAndNoCorrectTranslationIs) {
  const std::string base = WriteLang("english.lng", [](TLangDocument& f) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      // Identifiers start at 1, so entry i is filed under i + 1.
      const auto ident = static_cast<std::uint16_t>(i + 1);
      f.Props().Add("Form1", "T" + std::to_string(i) + ".Caption", ident);
      f.AppendIdent(ident, kCases[i].Base, 0);
    }
  });
  std::string po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  std::size_t lines = 3;
  std::map<std::string, std::size_t> strLines;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    po += "\nmsgctxt " + PoString(Key(i)) + "\nmsgid " + PoString(kCases[i].Base) + "\nmsgstr " +
          PoString(kCases[i].Translation) + "\n";
    lines += 4;
    // Each report's LINE is checked against this msgstr line.
    strLines[Key(i)] = lines;
  }
  Write("ru.po", po);

  const TRun run = Run({"import-po", base, File("ru.po"), "-o", File("ru.lng")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // The PO path is escaped for regex metacharacters. The key group excludes ':', so it ends at the
  // ': ' before the message, and stderr lines of any other shape are skipped.
  const std::regex line(
      "^" + std::regex_replace(File("ru.po"), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
      R"(:(\d+): ([a-z-]+): ([^:]+): (.+)$)");
  std::map<std::string, std::set<std::string>> reported;
  std::istringstream err(run.Err);
  std::size_t findings = 0;
  for (std::string text; std::getline(err, text);) {
    std::smatch match;
    if (!std::regex_match(text, match, line)) continue;
    ++findings;
    EXPECT_EQ(std::stoul(match[1]), strLines[match[3]]) << text;
    reported[match[3]].insert(match[2]);
  }
  int caught = 0, mistakes = 0, falseAlarms = 0;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const TCase& c = kCases[i];
    SCOPED_TRACE(std::string(c.Base) + " -> " + c.Translation);
    const std::set<std::string> expected =
        *c.Check ? std::set<std::string>{c.Check} : std::set<std::string>{};
    // Exactly the named check must report the entry, and a correct translation must have no report
    // at all.
    EXPECT_EQ(reported[Key(i)], expected);
    if (*c.Check) {
      ++mistakes;
      // The totals repeat the per-entry checks, so a failure also shows how many mistakes went
      // unreported and how many correct texts were reported.
      caught += reported[Key(i)].contains(c.Check) ? 1 : 0;
    } else {
      falseAlarms += reported[Key(i)].empty() ? 0 : 1;
    }
  }
  EXPECT_EQ(caught, mistakes);
  EXPECT_EQ(falseAlarms, 0);
  // The closing count in stderr must equal the number of report lines matched above.
  EXPECT_NE(run.Err.find(std::to_string(findings) + " problems\n"), std::string::npos) << run.Err;

  // --ignore drops a check's findings, and --strict refuses the import for the others.
  const TRun ignoring = Run({"import-po", "--strict", "--ignore", "end-punctuation", base,
                             File("ru.po"), "-o", File("strict.lng")});
  // After end-punctuation is dropped, findings still remain, so --strict ends with code 1 and
  // writes no output file.
  EXPECT_EQ(ignoring.Code, 1);
  EXPECT_EQ(ignoring.Err.find(": end-punctuation: "), std::string::npos) << ignoring.Err;
  // Key(0) is the "&Open" accelerators mistake, whose report survives the ignore.
  EXPECT_NE(ignoring.Err.find(": accelerators: " + Key(0) + ": "), std::string::npos);
  EXPECT_FALSE(Exists("strict.lng"));
  const TRun unknown =
      Run({"import-po", "--ignore", "spelling", base, File("ru.po"), "-o", File("x.lng")});
  // An unknown check name ends with code 2 before any import, and the message lists the checks,
  // accelerators first.
  EXPECT_EQ(unknown.Code, 2);
  EXPECT_NE(unknown.Err.find("no check is named \"spelling\"; the checks are accelerators,"),
            std::string::npos)
      << unknown.Err;
}

}  // namespace
}  // namespace vessa::lngtool::test
