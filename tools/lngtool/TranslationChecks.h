#pragma once

// The checks translators expect between a base text and its translation, each under a name
// that reports show and `--ignore NAME` takes. Each check knows the kind of text it reads:
// format markers are compared only where the base has them, the printf way or the Qt way as
// the base writes them; tags only where the base is rich text. What a check finds is a
// sentence; an empty translation is one left empty on purpose and is not checked.
//
// A new check is a function of this signature and one line in the table of
// TranslationChecks.cpp.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace vessa::lngtool {

// What a check reads: the base text and its translation, both UTF-8, with the line breaks
// of the language file.
struct TCheckedTexts {
  std::string_view Base;
  std::string_view Translation;
};

using TCheckFunction = void (*)(const TCheckedTexts& texts, std::vector<std::string>& found);

struct TTranslationCheck {
  const char* Name;
  const char* Summary;  // what it demands, for the tool's help
  TCheckFunction Run;
};

// Every check, in the order reports list them.
std::span<const TTranslationCheck> TranslationChecks();

// One thing a check found in a translation.
struct TCheckFinding {
  const char* Check;  // the check's name
  std::string Message;
};

// The checks to run: all but the ones named.
class TCheckSelection {
 public:
  TCheckSelection() = default;
  // Raises ELngTool (exit 2) for a name no check has, listing the names there are.
  explicit TCheckSelection(const std::vector<std::string>& ignored);
  bool Runs(std::string_view name) const;

 private:
  std::vector<std::string> FIgnored;
};

// What the selected checks find in `translation` of `base`.
std::vector<TCheckFinding> CheckTranslation(std::string_view base, std::string_view translation,
                                            const TCheckSelection& selection = {});

// Declares "--ignore NAME", which may be given several times, on `app`.
void AddIgnoreOption(CLI::App& app, std::vector<std::string>& ignored);

}  // namespace vessa::lngtool
