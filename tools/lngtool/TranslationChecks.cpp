/*
 * Holds the table of translation checks and runs the selected ones over a base text and its
 * translation. CheckTranslation walks kChecks in table order, skips the names that its
 * TCheckSelection ignores, and labels each sentence a check appends with that check's name. The
 * same table supplies the --ignore help and the list of names shown when an unknown name is given.
 */
#include "tools/lngtool/TranslationChecks.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/TextLayoutChecks.h"
#include "tools/lngtool/VerbatimChecks.h"
#include "tools/lngtool/WordingChecks.h"

namespace vessa::lngtool {

namespace {

// The rows run in the order reports list them. The array's size must equal the number of rows.
constexpr std::array<TTranslationCheck, 14> kChecks{{
    {"accelerators", "as many accelerator marks (&) as the base", CheckAccelerators},
    {"printf", "the printf markers of the base, each the same, in order", CheckPrintf},
    {"qt-markers", "Qt's markers (%1, %L1, %n) of the base, in any order", CheckQtMarkers},
    {"newlines", "as many line breaks, at the start and end where the base has them",
     CheckNewlines},
    {"tabs", "as many tabs inside the text", CheckTabs},
    {"start-whitespace", "the same white space at the start", CheckStartWhitespace},
    {"end-whitespace", "the same white space at the end", CheckEndWhitespace},
    {"tags", "the tags of rich text, in any order", CheckTags},
    {"urls", "the same URLs", CheckUrls},
    {"emails", "the same e-mail addresses", CheckEmails},
    {"numbers", "the same numbers", CheckNumbers},
    {"brackets", "as many brackets of each kind", CheckBrackets},
    {"double-words", "no word written twice in a row", CheckDoubleWords},
    {"end-punctuation", "the same kind of punctuation at the end", CheckEndPunctuation},
}};

std::string CheckNames() {
  std::string names;
  for (const TTranslationCheck& check : kChecks) {
    names += (names.empty() ? "" : ", ") + std::string(check.Name);
  }
  return names;
}

}  // namespace

std::span<const TTranslationCheck> TranslationChecks() { return kChecks; }

// Each name is checked against the table when the selection is built. A repeated name is accepted.
TCheckSelection::TCheckSelection(const std::vector<std::string>& ignored) : FIgnored(ignored) {
  for (const std::string& name : ignored) {
    const bool known = std::any_of(kChecks.begin(), kChecks.end(),
                                   [&](const TTranslationCheck& c) { return c.Name == name; });
    if (!known) {
      throw ELngTool("--ignore: no check is named \"" + name + "\"; the checks are " + CheckNames(),
                     ExitError);
    }
  }
}

bool TCheckSelection::Runs(std::string_view name) const {
  return std::find(FIgnored.begin(), FIgnored.end(), name) == FIgnored.end();
}

std::vector<TCheckFinding> CheckTranslation(std::string_view base, std::string_view translation,
                                            const TCheckSelection& selection) {
  std::vector<TCheckFinding> findings;
  // This returns before any check runs, so an empty translation has no findings whatever the base
  // holds.
  if (translation.empty()) return findings;  // left empty on purpose
  const TCheckedTexts texts{base, translation};
  std::vector<std::string> found;
  for (const TTranslationCheck& check : kChecks) {
    if (!selection.Runs(check.Name)) continue;
    // `found` is cleared before each check, so every message is labelled with the check that wrote
    // it. Check points into the static table, so it outlives the findings.
    found.clear();
    check.Run(texts, found);
    for (std::string& message : found) findings.push_back({check.Name, std::move(message)});
  }
  return findings;
}

void AddIgnoreOption(CLI::App& app, std::vector<std::string>& ignored) {
  std::string help =
      "Do not run the check NAME (given several times, or as names joined by commas). The checks: ";
  for (const TTranslationCheck& check : kChecks) {
    help += std::string("\n  ") + check.Name + ": " + check.Summary;
  }
  // The ',' delimiter splits "--ignore tabs,urls" into two names, and allow_extra_args(false)
  // keeps one --ignore from taking the words after it. The names are checked only when a
  // TCheckSelection is built from them.
  app.add_option("--ignore", ignored, help)
      ->option_text("NAME")
      ->allow_extra_args(false)
      ->delimiter(',');
}

}  // namespace vessa::lngtool
