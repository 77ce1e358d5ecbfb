/*
 * Builds the header text lngtool gives its PO files and templates. PoDate formats a time in UTC
 * with a fixed +0000 offset, and PoHeaderText puts one such date into both date fields, adding the
 * optional lngtool fields at the end.
 */
#include "tools/lngtool/PoHeader.h"

namespace vessa::lngtool {

std::string PoDate(std::time_t time) {
  std::tm utc{};
  ::gmtime_r(&time, &utc);
  // For a four-digit year the date is 21 characters plus its terminator, well inside the buffer.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
  return text;
}

std::string PoHeaderText(const TPoHeaderFields& fields, std::time_t now) {
  const std::string date = PoDate(now);
  // A template leaves PO-Revision-Date and Language empty for the translator's tools; a PO file
  // gets `now` in both dates and its language.
  std::string header = "Project-Id-Version: " + fields.Project + "\n" +
                       "POT-Creation-Date: " + date + "\n" +
                       "PO-Revision-Date: " + (fields.Template ? "" : date) + "\n" +
                       "Last-Translator: \n"
                       "Language-Team: \n"
                       "Language: " +
                       (fields.Template ? "" : fields.Language) + "\n" +
                       "MIME-Version: 1.0\n"
                       "Content-Type: text/plain; charset=UTF-8\n"
                       "Content-Transfer-Encoding: 8bit\n"
                       "X-Generator: lngtool\n"
                       "X-Accelerator-Marker: &\n"
                       "X-Lng-Base: " +
                       fields.Base + "\n";
  // The code page and locale lines appear only when set, so a header without them has no empty
  // X-Lng- fields.
  if (!fields.CodePage.empty()) header += "X-Lng-Codepage: " + fields.CodePage + "\n";
  if (!fields.Locale.empty()) header += "X-Lng-Locale: " + fields.Locale + "\n";
  return header;
}

}  // namespace vessa::lngtool
