/*
 * Turns form description text into a flat token vector that the parser consumes. Lex looks at the
 * first byte of each token and hands off to one Lex* routine, which reads up to the token's last
 * byte. Every byte move goes through Advance or SkipLineBreak, so FPosition always holds the line
 * and column of FPos for token positions and errors. Fail raises EFormError with the source name,
 * and DescribeCharacter and DescribeToken word the text of those errors.
 */
#include "platform/formstore/Lexer.h"

#include <limits>

#include "platform/runtime/Concat.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// ASCII only: a byte of a non-ASCII letter is no letter here, reaches PunctuationKind and fails as
// unexpected.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Gives -1 for a non-hex character; every caller tests for a negative result.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Upper-case digits, high nibble first: 0xC3 gives "C3".
std::string HexByte(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// The character at the start of `text` for a message: itself when it is printable UTF-8,
// otherwise its first byte in hexadecimal.
std::string DescribeCharacter(std::string_view text) {
  // Callers pass a view starting at FPos, which is never at the end here, so front() has a byte.
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead >= 0x20 && lead < 0x7F) return Concat({"'", text.substr(0, 1), "'"});
  // The sequence length comes from the lead byte: 0xE2 gives 3, and any lead below 0xC0 gives 1. A
  // tab (0x09) fails both tests and becomes "byte 0x09".
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (lead >= 0x80 && length <= text.size() && IsValidUtf8(text.substr(0, length))) {
    return Concat({"'", text.substr(0, length), "'"});
  }
  return Concat({"byte 0x", HexByte(lead)});
}

}  // namespace

// Strings, numbers and binary data are named by kind only, so a message never repeats their
// content.
std::string DescribeToken(const TFormToken& token) {
  switch (token.Kind) {
    case TFormTokenKind::Identifier:
      return "'" + token.Text + "'";
    case TFormTokenKind::String:
      return "a string";
    case TFormTokenKind::Number:
      return "a number";
    case TFormTokenKind::Binary:
      return "binary data";
    case TFormTokenKind::Equals:
      return "'='";
    case TFormTokenKind::Colon:
      return "':'";
    case TFormTokenKind::Dot:
      return "'.'";
    case TFormTokenKind::Comma:
      return "','";
    case TFormTokenKind::OpenBracket:
      return "'['";
    case TFormTokenKind::CloseBracket:
      return "']'";
    case TFormTokenKind::OpenParen:
      return "'('";
    case TFormTokenKind::CloseParen:
      return "')'";
    case TFormTokenKind::OpenAngle:
      return "'<'";
    case TFormTokenKind::CloseAngle:
      return "'>'";
    case TFormTokenKind::LineEnd:
      return "end of line";
    case TFormTokenKind::EndOfText:
      return "end of file";
  }
  // Reached only when Kind holds a value outside the enumerators listed above.
  return "a token";
}

// FText and FSourceName refer to the caller's text and name, which must outlive the lexer. The
// byte order mark is skipped without Advance, so columns count from the byte after it.
TFormLexer::TFormLexer(std::string_view text, const std::string& sourceName)
    : FText(text), FSourceName(sourceName) {
  // A byte order mark that some editors put first is no part of the description.
  if (FText.starts_with("\xEF\xBB\xBF")) FPos = 3;
}

std::vector<TFormToken> TFormLexer::Lex() {
  std::vector<TFormToken> tokens;
  while (true) {
    // Peek yields '\0' at the end, and the AtEnd test that follows stops the loop before that
    // value is used.
    const char c = Peek();
    if (AtEnd()) break;
    if (c == ' ' || c == '\t') {
      Advance();
    } else if (c == '\r' || c == '\n') {
      // The whole run of breaks and blanks becomes one LineEnd at the first break. None is emitted
      // before the first token, so leading blank lines produce nothing. A trailing one is skipped
      // by the parser.
      const TFormPosition start = FPosition;
      while (!AtEnd() && (Peek() == '\r' || Peek() == '\n' || Peek() == ' ' || Peek() == '\t')) {
        if (Peek() == '\r' || Peek() == '\n') {
          SkipLineBreak();
        } else {
          Advance();
        }
      }
      if (!tokens.empty()) tokens.push_back(TFormToken{TFormTokenKind::LineEnd, start, {}, 0, {}});
    } else if (IsLetter(c)) {
      tokens.push_back(LexIdentifier());
    } else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
      tokens.push_back(LexNumber());
    } else if (c == '"') {
      tokens.push_back(LexString());
    } else if (c == '{') {
      tokens.push_back(LexBinary());
    } else {
      tokens.push_back(Punctuation(PunctuationKind(c)));
    }
  }
  // Always appended, so the parser can rely on the last token being EndOfText.
  tokens.push_back(TFormToken{TFormTokenKind::EndOfText, FPosition, {}, 0, {}});
  return tokens;
}

char TFormLexer::Peek(std::size_t ahead) const {
  return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
}

void TFormLexer::Advance() {
  // The column moves only when the new byte starts a character. For the two bytes of "é", the
  // first Advance lands on a continuation byte and leaves the column alone, and the second moves
  // it by one.
  ++FPos;
  // Columns count characters: a continuation byte belongs to the character before it.
  if (AtEnd() || !IsContinuationByte(FText[FPos])) ++FPosition.Column;
}

void TFormLexer::SkipLineBreak() {
  // CR LF counts as one break, and a lone CR or LF counts as one too. The column is set directly,
  // which is why Advance is not used here.
  if (Peek() == '\r' && Peek(1) == '\n') ++FPos;
  ++FPos;
  ++FPosition.Line;
  FPosition.Column = 1;
}

void TFormLexer::Fail(TFormPosition position, const std::string& message) const {
  throw EFormError(FSourceName, position, message);
}

void TFormLexer::FailUnexpected() const {
  Fail(FPosition, "unexpected character " + DescribeCharacter(FText.substr(FPos)));
}

TFormTokenKind TFormLexer::PunctuationKind(char c) const {
  static constexpr std::string_view kMarks = "=:.,[]()<>";
  static constexpr TFormTokenKind kKinds[] = {
      TFormTokenKind::Equals,    TFormTokenKind::Colon,       TFormTokenKind::Dot,
      TFormTokenKind::Comma,     TFormTokenKind::OpenBracket, TFormTokenKind::CloseBracket,
      TFormTokenKind::OpenParen, TFormTokenKind::CloseParen,  TFormTokenKind::OpenAngle,
      TFormTokenKind::CloseAngle};
  // kKinds must list kinds in the same order as kMarks. FailUnexpected never returns, so kKinds is
  // never indexed with npos.
  const std::size_t at = kMarks.find(c);
  if (at == std::string_view::npos) FailUnexpected();
  return kKinds[at];
}

TFormToken TFormLexer::Punctuation(TFormTokenKind kind) {
  TFormToken token{kind, FPosition, {}, 0, {}};
  Advance();
  return token;
}

TFormToken TFormLexer::LexIdentifier() {
  TFormToken token{TFormTokenKind::Identifier, FPosition, {}, 0, {}};
  // Lex calls this only on a letter, so the identifier is never empty.
  const std::size_t start = FPos;
  while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()))) Advance();
  token.Text = std::string(FText.substr(start, FPos - start));
  return token;
}

TFormToken TFormLexer::LexNumber() {
  TFormToken token{TFormTokenKind::Number, FPosition, {}, 0, {}};
  const bool negative = Peek() == '-';
  if (negative) Advance();
  // Accumulated as a negative number, whose range includes the most negative value.
  std::int64_t value = 0;
  // Digits are subtracted because the magnitude of the int64 minimum is one more than the maximum.
  // "-9223372036854775808" reaches kMin and is accepted; without the '-', it also reaches kMin and
  // is then rejected.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  while (!AtEnd() && IsDigit(Peek())) {
    const int digit = Peek() - '0';
    // This tests value*10 - digit < kMin without overflowing. Division truncates toward zero,
    // which rounds these negative quotients up, so the test is exact.
    if (value < (kMin + digit) / 10) Fail(token.Position, "number out of range");
    value = value * 10 - digit;
    Advance();
  }
  if (!negative && value == kMin) Fail(token.Position, "number out of range");
  // A letter directly after the digits, as in "12px", fails instead of splitting into a number and
  // an identifier.
  if (IsLetter(Peek())) FailUnexpected();
  // Negating cannot overflow here: when not negative, value is above kMin.
  token.Number = negative ? value : -value;
  return token;
}

TFormToken TFormLexer::LexString() {
  TFormToken token{TFormTokenKind::String, FPosition, {}, 0, {}};
  Advance();
  std::size_t rawStart = FPos;
  // Copies the raw run since rawStart and checks it as UTF-8. Bytes made by escapes are added
  // between runs and are not part of that check.
  auto takeRaw = [&] {
    const std::string_view raw = FText.substr(rawStart, FPos - rawStart);
    if (!IsValidUtf8(raw)) Fail(token.Position, "invalid UTF-8 in string");
    token.Text += raw;
  };
  while (true) {
    // Strings cannot span lines: a break before the closing quote fails at the string's opening
    // quote.
    if (AtEnd() || Peek() == '\r' || Peek() == '\n') Fail(token.Position, "unterminated string");
    if (Peek() == '"') break;
    if (Peek() == '\\') {
      takeRaw();
      LexEscape(token.Text);
      // The next raw run starts after the escape that LexEscape consumed.
      rawStart = FPos;
    } else {
      Advance();
    }
  }
  takeRaw();
  Advance();
  return token;
}

// Entered on the backslash and leaves FPos after the whole escape. For \x, the two inner Advances
// stop on the second digit, and the final Advance passes it, so "\x41" adds the single byte 0x41.
void TFormLexer::LexEscape(std::string& value) {
  const TFormPosition start = FPosition;
  Advance();
  const char c = Peek();
  switch (c) {
    case '"':
      value += '"';
      break;
    case '\\':
      value += '\\';
      break;
    case 'n':
      value += '\n';
      break;
    case 'r':
      value += '\r';
      break;
    case 't':
      value += '\t';
      break;
    case 'x': {
      const int high = HexValue(Peek(1));
      const int low = HexValue(Peek(2));
      if (high < 0 || low < 0) Fail(start, "\\x needs two hexadecimal digits");
      value += static_cast<char>(high * 16 + low);
      Advance();
      Advance();
      break;
    }
    default:
      // A backslash at the end of a line or text is reported as an unterminated string, not as an
      // unknown escape. Either error points at the backslash.
      if (AtEnd() || c == '\r' || c == '\n') Fail(start, "unterminated string");
      Fail(start, "unknown escape \\" + DescribeCharacter(FText.substr(FPos)));
  }
  Advance();
}

TFormToken TFormLexer::LexBinary() {
  TFormToken token{TFormTokenKind::Binary, FPosition, {}, 0, {}};
  Advance();
  // -1 means no pending high nibble. White space may fall even between two nibbles, so "{4 1}"
  // gives one byte 0x41.
  int high = -1;
  while (true) {
    if (AtEnd()) Fail(token.Position, "unterminated binary data");
    const char c = Peek();
    if (c == '}') break;
    if (c == '\r' || c == '\n') {
      SkipLineBreak();
      continue;
    }
    if (c != ' ' && c != '\t') {
      const int digit = HexValue(c);
      if (digit < 0) FailUnexpected();
      if (high < 0) {
        high = digit;
      } else {
        token.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
        high = -1;
      }
    }
    Advance();
  }
  // A pending nibble at '}' means an odd digit count. The error is reported at the opening '{'.
  if (high >= 0) Fail(token.Position, "odd number of hexadecimal digits in binary data");
  Advance();
  return token;
}

}  // namespace vessa
