#pragma once

// The pseudo translation of a text: a made-up language that shows in a running program which
// texts are translated and where a longer translation would not fit, before any translator
// has worked. Every line of a plain text (an item of a list is a line) and every rich text as
// a whole is marked at both ends ("⟦" and "⟧"; "«" and "»", or "|", in a code page without
// them), so that a text cut off or never translated stands out, and lengthened by a share of
// the characters it shows ('~' after its last word, a space after every seven), as
// translations from English grow. The accented style
// writes each English letter with an accent ("Šåṽé") so the text stays readable; the bidi
// style wraps each run of letters in right-to-left overrides (U+202E ... U+202C), so the
// program shows them mirrored, as in a right-to-left language.
//
// What the translators' checks compare stays as it is (TranslationChecks.h): format markers
// (FormatMarkers.h), accelerators ('&' and the character after it, so the key stays; "&&"),
// HTML entities ("&quot;", "&#39;"), rich-text tags ("<b>", "</p>"), links and e-mail
// addresses (as TextParts.h finds them), digits, brackets, line breaks, the punctuation that
// ends the text, and the spaces, line breaks and tags at both ends, which stay outside the
// marks. A text with no letter or digit (empty, spaces, the menu separator "-", "...") stays
// as it is.

#include <array>
#include <string>
#include <string_view>

namespace vessa::lngtool {

class TTextCodec;

enum class TPseudoStyle { Accented, Bidi };

struct TPseudoOptions {
  int Expansion = 40;  // percent of the characters a line shows, rounded up
  TPseudoStyle Style = TPseudoStyle::Accented;
};

class TPseudoTranslator {
 public:
  // Letters whose accented form `codec`'s code page cannot hold stay plain. Raises ELngTool
  // (exit 2) for the bidi style when the code page cannot hold its overrides.
  TPseudoTranslator(const TPseudoOptions& options, const TTextCodec& codec);

  // The pseudo translation of the UTF-8 `text`, in UTF-8.
  std::string Translate(std::string_view text) const;
  // The pseudo translation of an ICU MessageFormat pattern: only the texts of its messages
  // (a plural's branches among them) are translated, each as Translate does; argument names,
  // keywords, selectors and '#' stay, so that the pattern still parses with the same shape.
  std::string TranslatePattern(std::string_view pattern) const;

 private:
  // Appends `text`, one line of a plain text or a whole rich text, marked.
  void AppendMarked(std::string_view text, bool richText, std::string& out) const;
  // Appends the body between the marks, padded, its letters changed by the style.
  void AppendBody(std::string_view body, std::string& out) const;
  void AppendLetters(std::string_view letters, std::string& out) const;
  // The padding of a body that shows `shown` characters.
  std::string Padding(std::size_t shown) const;

  TPseudoOptions FOptions;
  std::string_view FOpenMark;
  std::string_view FCloseMark;
  std::array<std::string, 128> FLetters;  // what each ASCII letter becomes; empty for others
};

}  // namespace vessa::lngtool
