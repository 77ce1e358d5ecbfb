/*
 * Recursive descent over the token vector from TFormLexer, building the tree of objects,
 * properties and values. ParseObject recurses for nested blocks; ParseProperty and ParseValue
 * handle each line, and ParseValue branches into sets, string lists and collections. FDepth, kept
 * by TDepthScope and checked by Enter, counts objects and collections alike. Take and Expect
 * return references into FTokens, which never changes after construction, so the references stay
 * valid.
 */
#include "platform/formstore/Parser.h"

namespace vessa {

namespace {

// Counts one level of nesting for as long as a block or collection is being parsed.
class TDepthScope {
 public:
  // The destructor also runs when EFormError propagates, so FDepth is restored on every exit.
  // Copying is deleted because a copy would decrement twice.
  explicit TDepthScope(int& depth) : FDepth(depth) { ++FDepth; }
  ~TDepthScope() { --FDepth; }
  TDepthScope(const TDepthScope&) = delete;
  TDepthScope& operator=(const TDepthScope&) = delete;

 private:
  int& FDepth;
};

}  // namespace

TFormParser::TFormParser(std::vector<TFormToken> tokens, const std::string& sourceName)
    : FTokens(std::move(tokens)), FSourceName(sourceName) {}

TFormObject TFormParser::ParseForm() {
  TFormObject root = ParseObject();
  // Text after the root's closing end, such as a second object block, fails with "expected end of
  // file".
  SkipLineEnds();
  Expect(TFormTokenKind::EndOfText, "end of file");
  return root;
}

bool TFormParser::AtKeyword(std::string_view keyword) const {
  return At(TFormTokenKind::Identifier) && Peek().Text == keyword;
}

const TFormToken& TFormParser::Take() {
  const TFormToken& token = FTokens[FIndex];
  // Never moves past EndOfText, so Peek stays in range however often callers read at the end.
  if (token.Kind != TFormTokenKind::EndOfText) ++FIndex;
  return token;
}

const TFormToken& TFormParser::Expect(TFormTokenKind kind, std::string_view what) {
  if (!At(kind)) Fail(Peek(), what);
  return Take();
}

void TFormParser::ExpectKeyword(std::string_view keyword) {
  if (!AtKeyword(keyword)) Fail(Peek(), "'" + std::string(keyword) + "'");
  Take();
}

void TFormParser::ExpectLineEnd() {
  // End of file is accepted in place of a line end, so the final end needs no newline after it.
  if (At(TFormTokenKind::EndOfText)) return;
  Expect(TFormTokenKind::LineEnd, "end of line");
}

void TFormParser::SkipLineEnds() {
  while (At(TFormTokenKind::LineEnd)) Take();
}

void TFormParser::Enter(TFormPosition position) {
  // Runs after TDepthScope has counted the level. The root is depth 1, so 64 levels pass and the
  // 65th fails.
  if (FDepth > kMaxFormDepth) throw EFormError(FSourceName, position, "blocks nested too deeply");
}

void TFormParser::Fail(const TFormToken& token, std::string_view expected) const {
  throw EFormError(FSourceName, token.Position,
                   "expected " + std::string(expected) + ", found " + DescribeToken(token));
}

TFormObject TFormParser::ParseObject() {
  // Declared first so that the level is released on every exit, including errors.
  TDepthScope depth(FDepth);
  TFormObject object;
  object.Position = Peek().Position;
  Enter(object.Position);
  ExpectKeyword("object");
  // "object Button1: TButton" sets both Name and ClassName. "object TButton" leaves Name's text
  // empty, but still sets its position.
  const TFormToken& first = Expect(TFormTokenKind::Identifier, "a component name or class");
  object.Name.Position = first.Position;
  if (At(TFormTokenKind::Colon)) {
    Take();
    object.Name.Text = first.Text;
    const TFormToken& cls = Expect(TFormTokenKind::Identifier, "a class name");
    object.ClassName = {cls.Text, cls.Position};
  } else {
    object.ClassName = {first.Text, first.Position};
  }
  ExpectLineEnd();
  while (!AtKeyword("end")) {
    if (AtKeyword("object")) {
      object.Children.push_back(ParseObject());
    } else if (At(TFormTokenKind::Identifier)) {
      // After the first nested object, an identifier line is rejected, so properties always
      // precede children.
      if (!object.Children.empty()) {
        throw EFormError(FSourceName, Peek().Position,
                         "properties must come before nested objects");
      }
      object.Properties.push_back(ParseProperty());
    } else {
      Fail(Peek(), "a property, 'object' or 'end'");
    }
  }
  // Consumes the end keyword that stopped the loop.
  Take();
  ExpectLineEnd();
  return object;
}

TFormProperty TFormParser::ParseProperty() {
  TFormProperty property;
  // ParseObject and ParseCollection call this only on an Identifier, so this token is the first
  // name of the path. "Font.Style" gives the path {Font, Style}.
  const TFormToken& name = Take();
  property.Path.push_back({name.Text, name.Position});
  while (At(TFormTokenKind::Dot)) {
    Take();
    const TFormToken& part = Expect(TFormTokenKind::Identifier, "a property name");
    property.Path.push_back({part.Text, part.Position});
  }
  Expect(TFormTokenKind::Equals, "'='");
  property.Value = ParseValue();
  ExpectLineEnd();
  return property;
}

TFormValue TFormParser::ParseValue() {
  TFormValue value;
  const TFormToken& token = Peek();
  value.Position = token.Position;
  switch (token.Kind) {
    case TFormTokenKind::String:
      value.Kind = TFormValue::TKind::String;
      value.Text = Take().Text;
      break;
    case TFormTokenKind::Identifier:
      // Identifiers are kept as text. Whether one is a boolean, an enumeration value or a
      // reference is not decided here.
      value.Kind = TFormValue::TKind::Identifier;
      value.Text = Take().Text;
      break;
    case TFormTokenKind::Number:
      value.Kind = TFormValue::TKind::Number;
      value.Number = Take().Number;
      break;
    case TFormTokenKind::Binary:
      value.Kind = TFormValue::TKind::Binary;
      value.Bytes = Take().Bytes;
      break;
    case TFormTokenKind::OpenBracket:
      ParseSet(value);
      break;
    case TFormTokenKind::OpenParen:
      ParseStringList(value);
      break;
    case TFormTokenKind::OpenAngle:
      ParseCollection(value);
      break;
    default:
      Fail(token, "a value");
  }
  return value;
}

void TFormParser::ParseSet(TFormValue& value) {
  value.Kind = TFormValue::TKind::Set;
  Take();
  // Line ends may fall anywhere inside. "[]" gives no elements, and a trailing comma, as in
  // "[a,]", fails because ']' is not a set element.
  SkipLineEnds();
  if (At(TFormTokenKind::CloseBracket)) {
    Take();
    return;
  }
  while (true) {
    SkipLineEnds();
    const TFormToken& element = Expect(TFormTokenKind::Identifier, "a set element");
    value.Elements.push_back({element.Text, element.Position});
    SkipLineEnds();
    if (!At(TFormTokenKind::Comma)) break;
    Take();
  }
  Expect(TFormTokenKind::CloseBracket, "',' or ']'");
}

void TFormParser::ParseStringList(TFormValue& value) {
  value.Kind = TFormValue::TKind::StringList;
  Take();
  SkipLineEnds();
  // Strings are separated by white space or line ends, not commas. End of file inside the list
  // fails at Expect.
  while (!At(TFormTokenKind::CloseParen)) {
    value.Strings.push_back(Expect(TFormTokenKind::String, "a string or ')'").Text);
    SkipLineEnds();
  }
  Take();
}

void TFormParser::ParseCollection(TFormValue& value) {
  // Counts as a level because an item's property can hold another collection, which recurses
  // through ParseProperty and ParseValue; the same limit bounds that recursion. Items hold
  // properties only, never nested objects.
  TDepthScope depth(FDepth);
  Enter(value.Position);
  value.Kind = TFormValue::TKind::Collection;
  Take();
  SkipLineEnds();
  while (!At(TFormTokenKind::CloseAngle)) {
    if (!AtKeyword("item")) Fail(Peek(), "'item' or '>'");
    TFormItem item;
    item.Position = Take().Position;
    // The item keyword must stand alone on its line.
    ExpectLineEnd();
    while (!AtKeyword("end")) {
      if (!At(TFormTokenKind::Identifier)) Fail(Peek(), "a property or 'end'");
      item.Properties.push_back(ParseProperty());
    }
    Take();
    ExpectLineEnd();
    value.Items.push_back(std::move(item));
  }
  // Consumes '>'. ParseProperty then expects the line end that follows it.
  Take();
}

TFormObject ParseForm(std::string_view text, const std::string& sourceName) {
  // The whole text is lexed first, so a lexical error is raised before any grammar error further
  // up. sourceName must outlive both objects, which it does because they are locals.
  TFormLexer lexer(text, sourceName);
  TFormParser parser(lexer.Lex(), sourceName);
  return parser.ParseForm();
}

}  // namespace vessa
