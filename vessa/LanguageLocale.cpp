#include "vessa/LanguageLocale.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

#include "langfile/LangFileNameToPath.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// Whether ICU has data for the language of `locale` (a code it merely parses, such as "xx",
// has none).
bool HasLanguageData(const icu::Locale& locale) {
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  return std::any_of(available, available + count, [&](const icu::Locale& known) {
    return std::string_view(known.getLanguage()) == locale.getLanguage();
  });
}

std::optional<std::string> LocaleIdForLanguageName(std::string_view name) {
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    const icu::Locale& locale = available[i];
    if (*locale.getCountry() != '\0' || *locale.getScript() != '\0') continue;
    icu::UnicodeString display;
    locale.getDisplayLanguage(icu::Locale::getEnglish(), display);
    std::string text;
    display.toUTF8String(text);
    if (SameText(text, name)) return std::string(locale.getName());
  }
  return std::nullopt;
}

std::optional<std::string> LocaleIdForCode(std::string_view name) {
  // Two or three letters, then a script or territory: what a locale code looks like; ICU
  // would read other text as a language it does not know.
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  std::size_t language = 0;
  while (language < name.size() && letter(name[language])) ++language;
  if (language < 2 || language > 3) return std::nullopt;
  if (language < name.size() && name[language] != '_' && name[language] != '-') {
    return std::nullopt;
  }
  std::string tag(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status)) return std::nullopt;
  if (locale.isBogus() || !HasLanguageData(locale)) return std::nullopt;
  return std::string(locale.getName());
}

}  // namespace

std::optional<std::string> LanguageLocaleId(std::string_view name) {
  const std::string_view stem = LanguageStem(name);
  if (auto id = LocaleIdForLanguageName(stem)) return id;
  return LocaleIdForCode(stem);
}

const std::string& CurrentLanguageLocaleId(std::string_view name) {
  // Looking a name up reads every locale ICU knows; a program formats many messages in one
  // language, so the answer for the last language asked is kept.
  static std::string lastName;
  static std::string lastId;
  static bool known = false;
  if (!known || name != lastName) {
    lastId = LanguageLocaleId(name).value_or("");
    lastName = name;
    known = true;
  }
  return lastId;
}

}  // namespace vessa
