/*
 * Builds the tree of a form description by recursive descent: one root object, whose properties
 * and nested objects are read in turn up to its 'end'. The methods share one lexer, decide by its
 * next token without taking it, and leave it on the first token that is not theirs. Keywords are
 * plain identifiers to the lexer and are told apart here by where they stand. The first error
 * throws with its line, so a caller gets a whole tree or none.
 */
#include "framework/streaming/DfmParser.h"

#include <cstdint>
#include <limits>

#include "runtime/Exception.h"

namespace vcl {

using TokenKind = DfmLexer::TokenKind;

// The tree owns its strings, so Text need only last for this call.
DfmObject ParseFormDescription(std::string_view Text) {
  return DfmParser(Text).ParseDocument();
}

DfmObject DfmParser::ParseDocument() {
  DfmObject root = ParseObject();
  // ParseObject has taken the root's 'end'; a second root object is an error too.
  if (lexer_.Peek().kind != TokenKind::End) {
    Fail(lexer_.Peek().line, "unexpected " + Describe() + " after the final 'end'");
  }
  return root;
}

namespace {
// The three opening words are treated alike, and the tree does not record which was written.
bool IsObjectWord(const DfmLexer& Lexer) {
  return Lexer.IsWord("object") || Lexer.IsWord("inherited") || Lexer.IsWord("inline");
}
}  // namespace

DfmObject DfmParser::ParseObject() {
  if (!IsObjectWord(lexer_)) Fail(lexer_.Peek().line, "expected 'object', found " + Describe());
  DfmObject object;
  object.line = lexer_.Next().line;
  // Whether this is the object's name or its class shows only at the next token: "object Button1:
  // TButton" gives both, "object TButton" only a class.
  std::string first = ExpectIdentifier("an object name");
  if (lexer_.IsSymbol(':')) {
    const int colonLine = lexer_.Next().line;
    object.name = std::move(first);
    // Read across the line break, the next property's name would pass for the class.
    if (lexer_.Peek().kind == TokenKind::End || lexer_.Peek().line != colonLine) {
      Fail(colonLine, "expected a class name after ':'");
    }
    object.className = ExpectIdentifier("a class name after ':'");
  } else {
    object.className = std::move(first);  // an unnamed object
  }
  for (;;) {
    // 'end' and the object words are identifiers as well, so both must be tested before the
    // property case.
    if (lexer_.IsWord("end")) {
      lexer_.Next();
      return object;
    }
    if (IsObjectWord(lexer_)) {
      object.children.push_back(ParseObject());
    } else if (lexer_.Peek().kind == TokenKind::Identifier) {
      object.properties.push_back(ParseProperty());
    } else if (lexer_.Peek().kind == TokenKind::End) {
      // An inner object lacking its 'end' takes the outer one's, so the object named here may be
      // one that encloses the faulty one. Its opening line helps to find the place.
      Fail(lexer_.Peek().line, "missing 'end' of object " +
                                   (object.name.empty() ? object.className : object.name) +
                                   " (line " + std::to_string(object.line) + ")");
    } else {
      Fail(lexer_.Peek().line, "expected a property name, found " + Describe());
    }
  }
}

DfmProperty DfmParser::ParseProperty() {
  DfmProperty property;
  property.line = lexer_.Peek().line;
  property.name = ParseDottedName("a property name");
  if (!lexer_.IsSymbol('=')) {
    Fail(lexer_.Peek().line, "expected '=' after " + property.name + ", found " + Describe());
  }
  lexer_.Next();
  property.value = ParseValue();
  return property;
}

DfmValue DfmParser::ParseValue() {
  DfmValue value;
  value.line = lexer_.Peek().line;
  // A reference to the lexer's current token, not a copy: after Next() it shows the following one.
  // The sign must therefore be noted before it is taken.
  const DfmLexer::Token& token = lexer_.Peek();
  if (token.kind == TokenKind::Integer || lexer_.IsSymbol('-') || lexer_.IsSymbol('+')) {
    const bool negative = lexer_.IsSymbol('-');
    if (token.kind == TokenKind::Symbol) lexer_.Next();
    if (lexer_.Peek().kind != TokenKind::Integer) {
      Fail(lexer_.Peek().line, "expected a number after the sign, found " + Describe());
    }
    const std::uint64_t magnitude = lexer_.Next().integer;
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A negative number may reach one further: -9223372036854775808 fits, while the same magnitude
    // without the sign is out of range.
    if (magnitude > max + (negative ? 1 : 0)) Fail(value.line, "number out of range");
    value.kind = DfmValue::Kind::Integer;
    // Negated while unsigned, where wrapping is defined: for 5, 0 - 5 is 2^64 - 5, which converts
    // to -5. Negating after the cast would overflow for the lowest value.
    value.integer =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  } else if (token.kind == TokenKind::String) {
    value.kind = DfmValue::Kind::String;
    value.text = ParseString();
  } else if (lexer_.IsWord("True") || lexer_.IsWord("False")) {
    value.kind = DfmValue::Kind::Boolean;
    value.boolean = lexer_.IsWord("True");
    lexer_.Next();
  } else if (token.kind == TokenKind::Identifier && !lexer_.IsWord("end") &&
             !IsObjectWord(lexer_)) {
    value.kind = DfmValue::Kind::Identifier;
    value.text = ParseDottedName("an identifier");
  } else if (lexer_.IsSymbol('[')) {
    lexer_.Next();
    value.kind = DfmValue::Kind::Set;
    // [] is an empty set, but after a comma an element must follow. Order and duplicates are kept
    // as written.
    if (!lexer_.IsSymbol(']')) {
      value.set.push_back(ExpectIdentifier("a set element"));
      while (lexer_.IsSymbol(',')) {
        lexer_.Next();
        value.set.push_back(ExpectIdentifier("a set element after ','"));
      }
    }
    if (!lexer_.IsSymbol(']')) Fail(lexer_.Peek().line, "expected ']', found " + Describe());
    lexer_.Next();
  } else if (lexer_.IsSymbol('(') || lexer_.IsSymbol('{') || lexer_.IsSymbol('<')) {
    Fail(value.line, "lists, binary data and collections are not supported");
  } else {
    Fail(value.line, "expected a value, found " + Describe());
  }
  return value;
}

// Blanks around a dot vanish in the lexer, so "Font . Height" also gives Font.Height.
std::string DfmParser::ParseDottedName(const char* What) {
  std::string name = ExpectIdentifier(What);
  while (lexer_.IsSymbol('.')) {
    lexer_.Next();
    name += '.' + ExpectIdentifier("a name after '.'");
  }
  return name;
}

std::string DfmParser::ParseString() {
  // 'quoted' runs and #nnn codes join; '+' continues the string on the next line.
  std::string text;
  // 'It'#39's' is three tokens and gives It's. After a '+' a string must follow.
  for (;;) {
    while (lexer_.Peek().kind == TokenKind::String) text += lexer_.Next().text;
    if (!lexer_.IsSymbol('+')) return text;
    lexer_.Next();
    if (lexer_.Peek().kind != TokenKind::String) {
      Fail(lexer_.Peek().line, "expected a string after '+', found " + Describe());
    }
  }
}

// Keywords pass as well; a caller that must exclude them tests first.
std::string DfmParser::ExpectIdentifier(const std::string& What) {
  if (lexer_.Peek().kind != TokenKind::Identifier) {
    Fail(lexer_.Peek().line, "expected " + What + ", found " + Describe());
  }
  return lexer_.Next().text;
}

// Describes the token not yet taken, so it must be called before Next().
std::string DfmParser::Describe() const {
  const DfmLexer::Token& token = lexer_.Peek();
  switch (token.kind) {
    case TokenKind::Identifier:
      return "'" + token.text + "'";
    case TokenKind::Integer:
      return "a number";
    case TokenKind::String:
      return "a string";
    case TokenKind::Symbol:
      return "'" + token.text + "'";
    case TokenKind::End:
      break;
  }
  return "end of text";
}

// The same message form as the lexer's, so callers see one style of error.
void DfmParser::Fail(int Line, const std::string& Message) const {
  throw runtime::Exception("line " + std::to_string(Line) + ": " + Message);
}

}  // namespace vcl
