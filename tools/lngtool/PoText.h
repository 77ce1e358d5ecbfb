#pragma once

// Texts in PO messages. String lists in language files break lines with CR LF, which PO
// tools do not want ('\r' in a message draws a warning from the gettext tools, and editors
// show it as a stray character). A text whose every line break is CR LF is written with
// plain LF line breaks, and a translation of such a text gets its LF line breaks turned back
// into CR LF. A text that mixes other line breaks is written as it is.
//
// An empty msgstr means "not translated yet" to gettext and every PO editor. A translation
// left empty on purpose is an empty msgstr with the translator's comment "translation: empty",
// which msgmerge, msgcat and the editors keep with the message.

#include <optional>
#include <string>
#include <string_view>

namespace vessa::lngtool {

class TTextCodec;
struct TPoMessage;

// The translator's comment line of a translation left empty on purpose.
inline constexpr const char* kEmptyTranslationComment = "translation: empty";
// Whether `message` is a translation left empty on purpose: an empty msgstr with that comment.
bool IsEmptyOnPurpose(const TPoMessage& message);

// Whether every line break of `text` is CR LF, and it has at least one.
bool HasOnlyCrLfBreaks(std::string_view text);
// `text` as a PO message shows it.
std::string ToPoText(std::string_view text);
// A translation read from a PO message, with line breaks as the base text `base` has them.
std::string FromPoText(std::string_view translation, std::string_view base);

// A text of a language file as a PO message shows it, converted to UTF-8 with `codec`;
// nothing when its bytes do not convert.
std::optional<std::string> ToPoMessage(std::string_view text, const TTextCodec& codec);
// Why a text did not convert, for messages: "bytes that are not valid UTF-8 (give
// --codepage)" or "bytes that windows-1251 cannot convert".
std::string NotConvertedReason(const TTextCodec& codec);

}  // namespace vessa::lngtool
