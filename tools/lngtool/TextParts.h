#pragma once

// The parts of a UTF-8 text that a translation carries over as they are: rich-text tags
// ("<b>", "<a href=\"...\">"), character references ("&quot;", "&#39;"), URLs and e-mail
// addresses. The checks that compare them, and the ones that read the words around them,
// share these readers so that a URL's digits are no number and a tag's end no punctuation.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vessa::lngtool {

// One part found in a text: where it stands and what it is, as compared.
struct TTextPart {
  std::size_t Offset = 0;
  std::size_t Length = 0;
  std::string Text;
};

// The length of the character reference ("&amp;", "&#39;", "&#x27;") at `at`, or 0.
std::size_t EntityLength(std::string_view text, std::size_t at);

// Tags: '<', an optional '/', a letter, and what follows up to '>'. Compared with the name in
// lower case and the values of the attributes a translator translates (alt, title) left out.
std::vector<TTextPart> FindTags(std::string_view text);
// URLs with a scheme (http://, https://, ftp://, file://, mailto:) or beginning "www.",
// without the punctuation that ends the sentence around them.
std::vector<TTextPart> FindUrls(std::string_view text);
// E-mail addresses outside URLs.
std::vector<TTextPart> FindEmails(std::string_view text);

// `text` with every part in `parts` replaced by spaces of its length.
std::string Blanked(std::string_view text, const std::vector<TTextPart>& parts);
// `text` with its tags and character references blanked: what a reader sees.
std::string WithoutMarkup(std::string_view text);
// WithoutMarkup with URLs and e-mail addresses blanked too: the words alone.
std::string ProseOf(std::string_view text);

}  // namespace vessa::lngtool
