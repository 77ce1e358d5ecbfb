#pragma once

// Qt's locale for a language. Language files carry no locale name, and their format stays as
// it is, so the locale comes from the language's name, which is the file's name: a language
// named after a language as Qt spells it in English ("Russian", "ukrainian"; letter case
// ignored) or by a locale code ("ru", "uk_UA", "pt-BR") names that language's locale with
// its most likely territory. A name that names none ("Klingon") leaves Qt's locale alone.
// A language named with its directory or its file's ending ("lang/russian", "lang\\uk_UA",
// "russian.lng") is named by its file name alone, as the language file is found.

#include <QLocale>
#include <optional>
#include <string_view>

namespace vessa {

// The locale that the language name `name` names, if any.
std::optional<QLocale> LocaleForLanguage(std::string_view name);

// When a language file was read for `name` and the name names a locale, makes it Qt's
// default locale, and lets `window` (a QWidget without a locale of its own set) and the
// widgets below it take it over; otherwise changes nothing.
void ApplyLanguageLocale(std::string_view name, bool fileRead, QObject& window);

}  // namespace vessa
