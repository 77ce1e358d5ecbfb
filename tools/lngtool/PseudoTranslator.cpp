#include "tools/lngtool/PseudoTranslator.h"

#include <unicode/messagepattern.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/FormatMarkers.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/TextParts.h"

namespace vessa::lngtool {

namespace {

// The marks around a text, the first pair the code page holds. They are no brackets, which
// translators' checks count, and the closing one ends a text as a quotation mark would, so
// that the text's own final punctuation still ends it for the checks.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kMarks{
    {{"⟦", "⟧"}, {"«", "»"}, {"|", "|"}}};
constexpr char kPadding = '~';
// A space after so many padding characters lets a long padded line wrap.
constexpr int kPaddingWord = 7;
constexpr std::string_view kRightToLeftOverride = "\u202E";
constexpr std::string_view kPopDirectionalFormatting = "\u202C";
// The accented form of each English letter, chosen to stay readable.
constexpr std::array<std::string_view, 26> kAccentedUpper = {
    "Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ",
    "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
constexpr std::array<std::string_view, 26> kAccentedLower = {
    "å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ", "ķ", "ļ", "ɱ",
    "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
bool IsEdgeSpace(char c) { return c == ' ' || c == '\t' || IsLineBreak(c); }

// Whether the code page holds `character` and gives it back: a converter may drop a
// formatting character (U+202E) that it cannot hold rather than refuse it.
bool Holds(const TTextCodec& codec, std::string_view character) {
  std::string refused;
  const auto bytes = codec.FromUtf8(character, refused);
  return bytes && codec.ToUtf8(*bytes) == character;
}

std::size_t CodePointEnd(std::string_view text, std::size_t at) {
  auto end = static_cast<int32_t>(at);
  U8_FWD_1(text.data(), end, static_cast<int32_t>(text.size()));
  return static_cast<std::size_t>(end);
}

// The end of the tag ("<b>", "</p>", "<br/>", "<!-- -->") that starts at `at`, or 0. A '<'
// that no letter, '/', '!' or '?' follows, or that no '>' closes, is text ("a < b").
std::size_t TagEnd(std::string_view text, std::size_t at) {
  if (text[at] != '<' || at + 1 >= text.size()) return 0;
  const char first = text[at + 1];
  if (!IsAsciiLetter(first) && first != '/' && first != '!' && first != '?') return 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '>') return i + 1;
    if (text[i] == '<') return 0;
  }
  return 0;
}

// Whether `text` holds a letter or a digit of any script.
bool HasLetterOrDigit(std::string_view text) {
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(text.data(), at, length, c);
    if (c >= 0 && u_isalnum(c)) return true;
  }
  return false;
}

// The end of the line break (CR LF, CR or LF) at `at`.
std::size_t LineBreakEnd(std::string_view text, std::size_t at) {
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1;
}

bool HasTag(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (TagEnd(text, at) != 0) return true;
  }
  return false;
}

// The length of the run of spaces, line breaks and, in rich text, tags that begins `text`.
std::size_t LeadingFrame(std::string_view text, bool richText) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsEdgeSpace(text[at])) {
      ++at;
    } else if (const std::size_t end = richText ? TagEnd(text, at) : 0; end != 0) {
      at = end;
    } else {
      break;
    }
  }
  return at;
}

// The length of the same kind of run that ends `text`.
std::size_t TrailingFrame(std::string_view text, bool richText) {
  std::size_t end = text.size();
  while (end > 0) {
    if (IsEdgeSpace(text[end - 1])) {
      --end;
      continue;
    }
    const std::size_t open = text[end - 1] == '>' ? text.rfind('<', end - 1) : std::string::npos;
    if (!richText || open == std::string::npos || TagEnd(text, open) != end) break;
    end = open;
  }
  return text.size() - end;
}

}  // namespace

TPseudoTranslator::TPseudoTranslator(const TPseudoOptions& options, const TTextCodec& codec)
    : FOptions(options) {
  if (FOptions.Style == TPseudoStyle::Bidi &&
      !(Holds(codec, kRightToLeftOverride) && Holds(codec, kPopDirectionalFormatting))) {
    throw ELngTool(
        "the bidi style writes U+202E and U+202C, which " + codec.CodePage() + " cannot hold",
        ExitError);
  }
  for (const auto& [open, close] : kMarks) {
    if (!Holds(codec, open) || !Holds(codec, close)) continue;
    FOpenMark = open;
    FCloseMark = close;
    break;
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto index = static_cast<std::size_t>(letter - 'A');
    for (const auto& [plain, accented] :
         {std::pair(letter, kAccentedUpper[index]),
          std::pair(static_cast<char>(letter - 'A' + 'a'), kAccentedLower[index])}) {
      const bool accent = FOptions.Style == TPseudoStyle::Accented && Holds(codec, accented);
      FLetters[static_cast<std::size_t>(plain)] =
          accent ? std::string(accented) : std::string(1, plain);
    }
  }
}

std::string TPseudoTranslator::Translate(std::string_view text) const {
  std::string out;
  if (HasTag(text)) {
    AppendMarked(text, true, out);
    return out;
  }
  // Each line of a plain text shows on its own: an item of a list, a line of a label.
  std::size_t start = 0;
  while (true) {
    const std::size_t lineEnd = std::min(text.find_first_of("\r\n", start), text.size());
    AppendMarked(text.substr(start, lineEnd - start), false, out);
    if (lineEnd == text.size()) return out;
    start = LineBreakEnd(text, lineEnd);
    out += text.substr(lineEnd, start - lineEnd);
  }
}

std::string TPseudoTranslator::TranslatePattern(std::string_view pattern) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
      icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
  const icu::MessagePattern parsed(source, nullptr, status);
  if (U_FAILURE(status)) return Translate(pattern);
  std::string out;
  // The gap after a part is a message's own text where that part opens a message or ends
  // something within it (an argument, a '#', a quoting apostrophe); after the other parts
  // (an argument's name, type, selector or offset) it is the pattern's syntax.
  int32_t gapStart = 0;
  bool gapIsText = false;
  for (int32_t i = 0; i < parsed.countParts(); ++i) {
    const icu::MessagePattern::Part& part = parsed.getPart(i);
    std::string gap;
    source.tempSubStringBetween(gapStart, part.getIndex()).toUTF8String(gap);
    out += gapIsText ? Translate(gap) : gap;
    source.tempSubString(part.getIndex(), part.getLength()).toUTF8String(out);
    gapStart = part.getLimit();
    const UMessagePatternPartType type = part.getType();
    gapIsText = type == UMSGPAT_PART_TYPE_MSG_START || type == UMSGPAT_PART_TYPE_ARG_LIMIT ||
                type == UMSGPAT_PART_TYPE_REPLACE_NUMBER || type == UMSGPAT_PART_TYPE_SKIP_SYNTAX ||
                type == UMSGPAT_PART_TYPE_INSERT_CHAR;
  }
  source.tempSubString(gapStart).toUTF8String(out);
  return out;
}

void TPseudoTranslator::AppendMarked(std::string_view text, bool richText, std::string& out) const {
  std::size_t start = LeadingFrame(text, richText);
  std::size_t stop = text.size() - TrailingFrame(text, richText);
  if (start >= stop && richText) {
    // Nothing but tags: the text is likely shown as it stands ("<none>"), so it is marked
    // too, its tags kept.
    start = LeadingFrame(text, false);
    stop = text.size() - TrailingFrame(text, false);
  }
  // A text of no language (the menu separator "-", "...") stays as it is: the framework
  // reads "-" as a separator.
  if (start >= stop || !HasLetterOrDigit(text.substr(start, stop - start))) {
    out += text;
    return;
  }
  out += text.substr(0, start);
  out += FOpenMark;
  AppendBody(text.substr(start, stop - start), out);
  out += FCloseMark;
  out += text.substr(stop);
}

void TPseudoTranslator::AppendBody(std::string_view body, std::string& out) const {
  const TFormatMarkers markers = ParseFormatMarkers(body);
  auto marker = markers.Markers.begin();
  // Links and e-mail addresses stay as they are, so that they still lead where they did.
  std::vector<TTextPart> addresses = FindUrls(body);
  const std::vector<TTextPart> emails = FindEmails(body);
  addresses.insert(addresses.end(), emails.begin(), emails.end());
  std::sort(addresses.begin(), addresses.end(),
            [](const TTextPart& a, const TTextPart& b) { return a.Offset < b.Offset; });
  auto address = addresses.begin();
  std::size_t shown = 0;  // characters the body shows
  // Where the padding goes: after the last piece that shows a letter or digit, so that the
  // punctuation that ends the text ("?", "...") still ends it.
  std::size_t wordEnd = out.size();
  bool afterAddress = false;  // a link there would take the padding in; a space keeps it out
  std::size_t at = 0;
  while (at < body.size()) {
    while (marker != markers.Markers.end() && marker->Offset < at) ++marker;
    while (address != addresses.end() && address->Offset < at) ++address;
    const std::size_t nextAddress = address != addresses.end() ? address->Offset : body.size();
    const char c = body[at];
    const char next = at + 1 < body.size() ? body[at + 1] : '\0';
    std::size_t end = 0;  // of the piece that is copied as it stands
    bool word = false;    // whether the piece shows a letter or digit
    bool isAddress = false;
    if (marker != markers.Markers.end() && marker->Offset == at) {
      end = at + marker->Text.size();
      shown += marker->Text.size();
      word = true;
    } else if (nextAddress == at) {
      end = at + address->Length;
      shown += address->Length;
      word = true;
      isAddress = true;
    } else if ((c == '%' || c == '&') && next == c) {
      end = at + 2;
      ++shown;
    } else if (c == '%' && IsAsciiLetter(next)) {
      // A letter after a '%' that starts no printf marker may start one of Qt's ("%L1",
      // "%n"); it stays as it is.
      end = at + 2;
      shown += 2;
      word = true;
    } else if (c == '&') {
      // An entity stays whole; an accelerator keeps the key it names.
      const std::size_t entity = EntityLength(body, at);
      const bool keyFollows = entity == 0 && at + 1 < body.size() && !IsLineBreak(next);
      end = entity != 0 ? at + entity : keyFollows ? CodePointEnd(body, at + 1) : at + 1;
      word = keyFollows;
      ++shown;
    } else if (const std::size_t tagEnd = TagEnd(body, at); tagEnd != 0) {
      end = tagEnd;
    } else if (IsLineBreak(c)) {
      // Only rich text keeps line breaks inside its marks; they are layout of its source.
      end = LineBreakEnd(body, at);
    } else if (IsAsciiLetter(c)) {
      end = at;
      while (end < nextAddress && IsAsciiLetter(body[end])) ++end;
      AppendLetters(body.substr(at, end - at), out);
      shown += end - at;
      wordEnd = out.size();
      afterAddress = false;
      at = end;
      continue;
    } else {
      end = CodePointEnd(body, at);
      word = HasLetterOrDigit(body.substr(at, end - at));
      ++shown;
    }
    out += body.substr(at, end - at);
    if (word) {
      wordEnd = out.size();
      afterAddress = isAddress;
    }
    at = end;
  }
  const std::string padding = Padding(shown);
  out.insert(wordEnd, afterAddress && !padding.empty() ? " " + padding : padding);
}

void TPseudoTranslator::AppendLetters(std::string_view letters, std::string& out) const {
  if (FOptions.Style == TPseudoStyle::Bidi) out += kRightToLeftOverride;
  for (const char letter : letters) out += FLetters[static_cast<std::size_t>(letter)];
  if (FOptions.Style == TPseudoStyle::Bidi) out += kPopDirectionalFormatting;
}

std::string TPseudoTranslator::Padding(std::size_t shown) const {
  const std::size_t count = (shown * static_cast<std::size_t>(FOptions.Expansion) + 99) / 100;
  std::string padding;
  for (std::size_t i = 0; i < count; ++i) {
    const bool wordEnd = (i + 1) % (kPaddingWord + 1) == 0 && i + 1 < count;
    padding += wordEnd ? ' ' : kPadding;
  }
  return padding;
}

}  // namespace vessa::lngtool
