/*
 * Moves texts between a language file's form and a PO message's form. CR LF breaks become LF on
 * the way out and come back only where the base text used CR LF throughout. Conversion from the
 * file's code page happens before the breaks are rewritten.
 */
#include "tools/lngtool/PoText.h"

#include "platform/runtime/Text.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

// The msgstr must be empty and the comment field must read "empty" in any letter case; a non-empty
// translation with that comment does not count.
bool IsEmptyOnPurpose(const TPoMessage& message) {
  std::string value;
  return message.Str.empty() && FindCommentField(message.Comments, "translation", value) &&
         AnsiSameText(value, "empty");
}

bool HasOnlyCrLfBreaks(std::string_view text) {
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A lone CR, or a CR at the very end, means mixed breaks, so the text is left as it is.
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      any = true;
      ++i;
    } else if (text[i] == '\n') {
      return false;
    }
  }
  // A text with no line break at all gives false, so ToPoText and FromPoText leave it untouched.
  return any;
}

std::string ToPoText(std::string_view text) {
  if (!HasOnlyCrLfBreaks(text)) return std::string(text);
  std::string out;
  for (const char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

std::string FromPoText(std::string_view translation, std::string_view base) {
  if (!HasOnlyCrLfBreaks(base)) return std::string(translation);
  std::string out;
  for (std::size_t i = 0; i < translation.size(); ++i) {
    // An LF that already follows a CR is left alone: "a\nb" and "a\r\nb" both come back as
    // "a\r\nb".
    if (translation[i] == '\n' && (i == 0 || translation[i - 1] != '\r')) out += '\r';
    out += translation[i];
  }
  return out;
}

std::optional<std::string> ToPoMessage(std::string_view text, const TTextCodec& codec) {
  const auto utf8 = codec.ToUtf8(text);
  if (!utf8) return std::nullopt;
  return ToPoText(*utf8);
}

std::string NotConvertedReason(const TTextCodec& codec) {
  // An empty code page means the texts are taken as UTF-8 as they stand.
  if (codec.CodePage().empty()) return "bytes that are not valid UTF-8 (give --codepage)";
  return "bytes that " + codec.CodePage() + " cannot convert";
}

}  // namespace vessa::lngtool
