#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// Splits a form description into tokens and counts lines for the error messages.
class DfmLexer {
 public:
  enum class TokenKind { Identifier, Integer, String, CharCode, Symbol, End };
  struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // Identifier: the name; String: the decoded text; Symbol: the character
    std::int64_t integer = 0;  // Integer (unsigned magnitude) and CharCode
    int line = 1;
  };

  explicit DfmLexer(std::string_view Text);

  const Token& Peek() const { return current_; }
  Token Next();
  // True when the next token is the symbol C.
  bool IsSymbol(char C) const;
  // True when the next token is the identifier Word, in any letter case.
  bool IsWord(std::string_view Word) const;

 private:
  Token Scan();
  Token ScanString(int Line);
  Token ScanNumber(int Line, bool Hex);
  [[noreturn]] void Fail(int Line, const std::string& Message) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  Token current_;
};

}  // namespace vcl
