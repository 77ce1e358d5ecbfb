#pragma once

// Splits a stored form description into tokens. Line breaks matter to the grammar (one
// property per line), so a run of them is one LineEnd token; other white space only
// separates. Input is untrusted: anything that is no token raises EFormError at its place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/formstore/FormError.h"

namespace vessa {

enum class TFormTokenKind {
  Identifier,  // letters, digits and '_', not starting with a digit; ASCII only
  String,      // "..." with the escapes \" \\ \n \r \t \xHH; Text holds the value
  Number,      // decimal, optionally negative; Number holds the value
  Binary,      // { hexadecimal digits, white space allowed }; Bytes holds the value
  Equals,
  Colon,
  Dot,
  Comma,
  OpenBracket,
  CloseBracket,
  OpenParen,
  CloseParen,
  OpenAngle,
  CloseAngle,
  LineEnd,
  EndOfText,
};

struct TFormToken {
  TFormTokenKind Kind = TFormTokenKind::EndOfText;
  TFormPosition Position;
  std::string Text;
  std::int64_t Number = 0;
  TBytes Bytes;
};

// How a token is named in an error message: 'Caption', a string, '=', end of line.
std::string DescribeToken(const TFormToken& token);

class TFormLexer {
 public:
  TFormLexer(std::string_view text, const std::string& sourceName);

  // Every token of the text, the last one EndOfText.
  std::vector<TFormToken> Lex();

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek(std::size_t ahead = 0) const;
  // Moves past one byte, keeping line and column (columns count characters).
  void Advance();
  void SkipLineBreak();
  [[noreturn]] void Fail(TFormPosition position, const std::string& message) const;

  TFormToken LexIdentifier();
  TFormToken LexNumber();
  TFormToken LexString();
  TFormToken LexBinary();
  // The kind of the punctuation mark `c`; anything else is unexpected.
  TFormTokenKind PunctuationKind(char c) const;
  TFormToken Punctuation(TFormTokenKind kind);
  void LexEscape(std::string& value);
  [[noreturn]] void FailUnexpected() const;

  std::string_view FText;
  const std::string& FSourceName;
  std::size_t FPos = 0;
  TFormPosition FPosition;
};

}  // namespace vessa
