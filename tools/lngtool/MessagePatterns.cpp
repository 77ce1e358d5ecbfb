/*
 * Checks program messages written as ICU MessageFormat patterns by parsing them with
 * icu::MessagePattern into a shape. A shape is the set of argument names plus, for each plural or
 * selectordinal argument, the categories its branches give. Only a key beginning with "#" whose
 * base parses and has at least one argument counts as a pattern. CompareMessagePatterns compares
 * the argument sets of base and translation both ways. Given a locale, it then asks ICU's plural
 * rules which categories the language uses and reports each one that a plural of the translation
 * lacks.
 */
#include "tools/lngtool/MessagePatterns.h"

#include <unicode/messagepattern.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace vessa::lngtool {

namespace {

// A plural or selectordinal argument and the categories it gives.
struct TPluralArg {
  std::string Name;
  bool Ordinal = false;
  // Holds keyword selectors only: exact selectors such as "=0" match one number and fill no
  // category.
  std::set<std::string> Categories;
};

// Args holds each argument name once, including names nested inside plural branches; Plurals has
// one entry per plural argument in pattern order, so a name used by two plurals appears twice.
struct TPatternShape {
  std::set<std::string> Args;
  std::vector<TPluralArg> Plurals;
};

std::string Utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

std::string PartText(const icu::MessagePattern& pattern, int32_t index) {
  const icu::MessagePattern::Part& part = pattern.getPart(index);
  return Utf8(pattern.getPatternString().tempSubString(part.getIndex(), part.getLength()));
}

bool IsPlural(const icu::MessagePattern::Part& part) {
  return part.getArgType() == UMSGPAT_ARG_TYPE_PLURAL ||
         part.getArgType() == UMSGPAT_ARG_TYPE_SELECTORDINAL;
}

// The arguments and plurals of `text`, or the reason it does not parse.
std::optional<TPatternShape> ShapeOf(std::string_view text, std::string& error) {
  // On a parse failure, where.offset is the position of the fault in the converted UTF-16 text.
  UErrorCode status = U_ZERO_ERROR;
  UParseError where{};
  const icu::MessagePattern pattern(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                        text.data(), static_cast<int32_t>(text.size()))),
                                    &where, status);
  if (U_FAILURE(status)) {
    error = std::string(u_errorName(status)) + " at character " + std::to_string(where.offset);
    return std::nullopt;
  }
  TPatternShape shape;
  for (int32_t i = 0; i < pattern.countParts(); ++i) {
    const icu::MessagePattern::Part& part = pattern.getPart(i);
    if (part.getType() != UMSGPAT_PART_TYPE_ARG_START) continue;
    // The part after ARG_START holds the argument's name or number, so {0} is filed as "0".
    const std::string name = PartText(pattern, i + 1);
    shape.Args.insert(name);
    if (IsPlural(part)) {
      shape.Plurals.push_back({name, part.getArgType() == UMSGPAT_ARG_TYPE_SELECTORDINAL, {}});
    }
  }
  // A second pass files each category under the innermost argument that holds it, now that
  // the plurals no longer move in memory.
  std::size_t next = 0;
  // The counter next takes the plurals in the same order as the first pass, so the n-th plural
  // start met here maps to Plurals[n]; a non-plural argument pushes null, so its selectors are
  // filed nowhere.
  std::vector<TPluralArg*> stack;
  for (int32_t i = 0; i < pattern.countParts(); ++i) {
    const icu::MessagePattern::Part& part = pattern.getPart(i);
    if (part.getType() == UMSGPAT_PART_TYPE_ARG_START) {
      stack.push_back(IsPlural(part) ? &shape.Plurals[next++] : nullptr);
    } else if (part.getType() == UMSGPAT_PART_TYPE_ARG_LIMIT) {
      stack.pop_back();
    } else if (part.getType() == UMSGPAT_PART_TYPE_ARG_SELECTOR && !stack.empty() &&
               stack.back() != nullptr) {
      const std::string selector = PartText(pattern, i);
      if (!selector.starts_with("=")) stack.back()->Categories.insert(selector);  // =1 is exact
    }
  }
  return shape;
}

// Gives the keywords of the locale's cardinal or ordinal rules; if ICU fails to build them the
// list is empty, and no category is then required.
std::vector<std::string> NeededCategories(const std::string& localeId, bool ordinal) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(localeId.c_str()),
                                  ordinal ? UPLURAL_TYPE_ORDINAL : UPLURAL_TYPE_CARDINAL, status));
  std::vector<std::string> categories;
  if (U_FAILURE(status)) return categories;
  const std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
  // The loop stops on a null keyword or a failed status, keeping the keywords already read.
  while (U_SUCCESS(status)) {
    const char* keyword = keywords->next(nullptr, status);
    if (keyword == nullptr) break;
    categories.emplace_back(keyword);
  }
  // In CLDR's order, as translators read them, rather than ICU's.
  static const std::vector<std::string> kOrder{"zero", "one", "two", "few", "many", "other"};
  // A category missing from kOrder ranks 6, after "other", and stable_sort keeps such categories
  // in ICU's order among themselves; for Russian cardinals the result is one, few, many, other.
  const auto rank = [](const std::string& category) {
    return std::find(kOrder.begin(), kOrder.end(), category) - kOrder.begin();
  };
  std::stable_sort(categories.begin(), categories.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  return categories;
}

// The English name of the language, such as "Russian" for "ru", used in the problem texts.
std::string LanguageName(const std::string& localeId) {
  icu::UnicodeString name;
  icu::Locale(localeId.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name);
  return Utf8(name);
}

}  // namespace

// The base is parsed on each call; a base that fails to parse, or has no argument such as "Exit?",
// counts as plain text.
bool IsMessagePattern(std::string_view key, std::string_view base) {
  if (!key.starts_with("#")) return false;
  std::string error;
  const auto shape = ShapeOf(base, error);
  return shape && !shape->Args.empty();
}

// Only findings of the check named "brackets" are claimed; every other check still applies to
// patterns.
bool IsPatternSyntaxFinding(std::string_view key, std::string_view base, std::string_view check) {
  return check == "brackets" && IsMessagePattern(key, base);
}

std::vector<std::string> CompareMessagePatterns(std::string_view key, std::string_view base,
                                                std::string_view translation,
                                                const std::string& localeId) {
  std::vector<std::string> problems;
  std::string error;
  // Keys other than messages, and bases that are not patterns, give no problems; a translation
  // that fails to parse yields that one problem and skips the argument checks.
  if (!key.starts_with("#")) return problems;
  const auto baseShape = ShapeOf(base, error);
  if (!baseShape || baseShape->Args.empty()) return problems;
  const auto shape = ShapeOf(translation, error);
  if (!shape) {
    problems.push_back("the translation is not a message pattern (" + error + ")");
    return problems;
  }
  for (const std::string& arg : baseShape->Args) {
    if (!shape->Args.contains(arg))
      problems.push_back("the translation lacks the argument {" + arg + "}");
  }
  for (const std::string& arg : shape->Args) {
    if (!baseShape->Args.contains(arg)) {
      problems.push_back("the translation has the argument {" + arg + "}, which the base lacks");
    }
  }
  // The plural check walks the translation's plurals, not the base's, because English gives only
  // one and other, while Russian also needs few and many.
  if (localeId.empty()) return problems;
  for (const TPluralArg& plural : shape->Plurals) {
    for (const std::string& category : NeededCategories(localeId, plural.Ordinal)) {
      if (plural.Categories.contains(category)) continue;
      problems.push_back("the " + std::string(plural.Ordinal ? "selectordinal" : "plural") +
                         " of {" + plural.Name + "} lacks the category \"" + category +
                         "\", which " + LanguageName(localeId) + " needs");
    }
  }
  return problems;
}

}  // namespace vessa::lngtool
