#pragma once

// The checks of a program message written as an ICU MessageFormat pattern (see
// vessa/MessageFormat.h): a message whose base text is a pattern with arguments is
// translated as one, so its translation must parse, keep the base's arguments and give
// every plural category that its language's plural rules use (Russian and Ukrainian: one,
// few, many, other). Form texts are shown as they stand and are never patterns.

#include <string>
#include <string_view>
#include <vector>

namespace vessa::lngtool {

// Whether `key` names a program message ("#<identifier>") whose base text `base` is a
// message pattern with at least one argument.
bool IsMessagePattern(std::string_view key, std::string_view base);

// Each problem of `translation` against `base` for the entry `key`, as a sentence; empty
// when the entry is no message pattern or the translation is sound. `localeId` ("ru") gives
// the plural rules; empty skips the plural check.
std::vector<std::string> CompareMessagePatterns(std::string_view key, std::string_view base,
                                                std::string_view translation,
                                                const std::string& localeId);

// Whether a finding of the translation check named `check` is about a message pattern's own
// syntax, its braces, which CompareMessagePatterns judges instead: a Russian plural has more
// branches, and so more braces, than the English one.
bool IsPatternSyntaxFinding(std::string_view key, std::string_view base, std::string_view check);

}  // namespace vessa::lngtool
