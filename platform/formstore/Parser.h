#pragma once

// Parses a stored form description. The text is UTF-8, one property per line:
//
//   object Form1: TForm1                  a block: `object Name: Class`, or `object Class`
//     Caption = "Vessaglot Demo"          for a component without a name
//     Width = 447                         strings with \" \\ \n \r \t \xHH, numbers,
//     Visible = True                      identifiers (booleans, enumeration values, named
//     Color = clAppWorkSpace              values, component references, event handlers)
//     Font.Style = [fsBold, fsItalic]     sets; nested objects by dotted path
//     Menu = MainMenu1
//     OnCloseQuery = FormCloseQuery
//     object ListBox1: TListBox           nested blocks after the properties
//       Items = (                         string lists, items on one line or several
//         "English"
//         "Russian"
//       )
//     end
//     object ListView1: TListView
//       Columns = <                       collections: `item` ... `end` per item
//         item
//           Caption = "Name"
//         end
//       >
//     end
//   end
//
// Binary data is written { hexadecimal digits }, across lines if need be. Blocks may nest
// at most kMaxFormDepth deep (values that hold items count as a level), so untrusted input
// cannot exhaust the stack.

#include <string>
#include <string_view>
#include <vector>

#include "platform/formstore/Ast.h"
#include "platform/formstore/Lexer.h"

namespace vessa {

inline constexpr int kMaxFormDepth = 64;

class TFormParser {
 public:
  TFormParser(std::vector<TFormToken> tokens, const std::string& sourceName);

  // The root block; raises EFormError at the first place where the text breaks the grammar.
  TFormObject ParseForm();

 private:
  const TFormToken& Peek() const { return FTokens[FIndex]; }
  bool At(TFormTokenKind kind) const { return Peek().Kind == kind; }
  bool AtKeyword(std::string_view keyword) const;
  const TFormToken& Take();
  const TFormToken& Expect(TFormTokenKind kind, std::string_view what);
  void ExpectKeyword(std::string_view keyword);
  void ExpectLineEnd();
  void SkipLineEnds();
  void Enter(TFormPosition position);
  [[noreturn]] void Fail(const TFormToken& token, std::string_view expected) const;

  TFormObject ParseObject();
  TFormProperty ParseProperty();
  TFormValue ParseValue();
  void ParseSet(TFormValue& value);
  void ParseStringList(TFormValue& value);
  void ParseCollection(TFormValue& value);

  std::vector<TFormToken> FTokens;
  const std::string& FSourceName;
  std::size_t FIndex = 0;
  int FDepth = 0;
};

// Lexes and parses `text`; `sourceName` names it in error messages.
TFormObject ParseForm(std::string_view text, const std::string& sourceName);

}  // namespace vessa
