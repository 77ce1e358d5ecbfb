/*
 * Reads a PO file's raw text line by line to find where each message and its msgstr start, and
 * whether a quoted string holds an escape worth zero. ScanPoMessages carries the current keyword
 * over continuation lines that begin with a quote, so a zero escape is charged to the keyword it
 * belongs to. Comment lines, obsolete "#~" ones among them, are skipped, so the list stays in step
 * with the messages libgettextpo yields.
 */
#include "tools/lngtool/PoScan.h"

namespace vessa::lngtool {

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// OR-ing 0x20 folds 'A' to 'F' into lower case; callers check IsHex first, so 'C' gives 12.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Whether a quoted string of `line` has an escape whose value is zero: octal ("\0" to
// "\000") or hexadecimal ("\x0", "\x00"), as gettext's reader takes them.
bool HasZeroEscape(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (quoted && line[i] == '\\' && i + 1 < line.size()) {
      std::size_t at = i + 1;
      // Starts non-zero so that an ordinary escape such as "\n" never counts as a zero byte.
      unsigned value = 1;
      if (IsOctal(line[at])) {
        value = 0;
        // At most three octal digits are taken: "\0101" is "\010" then '1', value 8.
        for (int n = 0; n < 3 && at < line.size() && IsOctal(line[at]); ++n, ++at) {
          value = value * 8 + static_cast<unsigned>(line[at] - '0');
        }
      } else if (line[at] == 'x' && at + 1 < line.size() && IsHex(line[at + 1])) {
        value = 0;
        for (++at; at < line.size() && IsHex(line[at]); ++at) {
          // Hex digits run on without limit, keeping only the low byte: "\x100" ends at 0x00 and
          // counts as a zero byte.
          value = (value * 16 + static_cast<unsigned>(HexValue(line[at]))) & 0xFF;
        }
      } else {
        // Any other escaped character is skipped with its backslash, so an escaped quote does not
        // toggle the quoting.
        ++at;
      }
      if (value == 0) return true;
      // Resumes at the escape's last character; the loop's ++i then steps past it.
      i = at - 1;
    }
  }
  return false;
}

std::string_view Keyword(std::string_view line) {
  // The keyword ends at the first space, tab or quote, so "msgstr[0]" keeps its index here.
  const auto end = line.find_first_of(" \t\"");
  return line.substr(0, end == std::string_view::npos ? line.size() : end);
}

}  // namespace

std::vector<TPoMessageLines> ScanPoMessages(std::string_view text) {
  std::vector<TPoMessageLines> messages;
  std::string current;  // the keyword the string lines belong to
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    line.remove_prefix(std::min(line.find_first_not_of(" \t\r"), line.size()));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() != '"') {
      const std::string_view keyword = Keyword(line);
      // A msgid right after a msgctxt belongs to that context's message, so only a msgctxt, or a
      // msgid without one, opens a new entry.
      const bool startsMessage =
          keyword == "msgctxt" || (keyword == "msgid" && current != "msgctxt");
      if (startsMessage) messages.push_back({number, 0, ""});
      if (messages.empty()) continue;  // text before the first message is gettext's to report
      // Only the first msgstr line is kept, such as msgstr[0] of a plural message.
      if (keyword.starts_with("msgstr") && messages.back().StrLine == 0) {
        messages.back().StrLine = number;
      }
      // The index is cut off, so a zero byte in msgstr[1] is recorded as "msgstr".
      current = keyword.substr(0, keyword.find('['));
    }
    // The keyword line is scanned too, so msgstr "\000" counts; only the first zero escape of a
    // message is recorded.
    if (!messages.empty() && messages.back().ZeroByteIn.empty() && HasZeroEscape(line)) {
      messages.back().ZeroByteIn = current;
    }
  }
  return messages;
}

}  // namespace vessa::lngtool
