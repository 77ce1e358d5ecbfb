#pragma once

// The locale of a language, for its plural rules and its number and date formats in
// messages. Language files carry no locale name, and their format stays as it is, so the
// locale comes from the language's name: a language named as ICU spells the language in
// English ("Russian", "ukrainian"; letter case ignored) or by a locale code ("ru", "uk_UA",
// "pt-BR") names that language's locale.

#include <optional>
#include <string>
#include <string_view>

namespace vessa {

// The ICU locale identifier ("ru", "pt_BR") that the language name `name` names, or nothing
// for a name that names no language ICU knows ("Klingon").
std::optional<std::string> LanguageLocaleId(std::string_view name);

// LanguageLocaleId of `name`, empty for none, worked out once while the same language is asked
// for again. The messages of the user-interface thread ask this.
const std::string& CurrentLanguageLocaleId(std::string_view name);

}  // namespace vessa
