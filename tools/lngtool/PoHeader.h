#pragma once

// The header that lngtool gives the PO files and templates it writes: the fields gettext's
// tools, Poedit and Weblate expect, so that `msgfmt -c` finds nothing to warn about in a PO
// file, and lngtool's own fields. There is no Plural-Forms field: a language file has no
// plural forms, and every message is one text.
//
// A template (.pot) leaves the translator's fields empty and its header fuzzy, as xgettext
// does; msginit or a translator's editor fills them. Its creation date is the time of writing.

#include <ctime>
#include <string>

namespace vessa::lngtool {

struct TPoHeaderFields {
  bool Template = false;
  std::string Project;   // Project-Id-Version
  std::string Language;  // Language; not in a template
  std::string Base;      // X-Lng-Base: the base language file's name
  std::string CodePage;  // X-Lng-Codepage, when the texts were converted
  std::string Locale;    // X-Lng-Locale: the locale block as JSON, or empty
};

// A date as PO headers write it, in UTC: "2026-12-17 05:20+0000".
std::string PoDate(std::time_t time);

// The "Field: value\n" lines of the header message for `fields`, dated `now`.
std::string PoHeaderText(const TPoHeaderFields& fields, std::time_t now);

}  // namespace vessa::lngtool
