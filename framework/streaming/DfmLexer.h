#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// Splits a form description into tokens and counts lines for the error messages.
class DfmLexer {
 public:
  // A String token is one quoted run or one #nnn character code, already decoded to UTF-8;
  // adjacent ones form a single value.
  enum class TokenKind { Identifier, Integer, String, Symbol, End };
  struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;           // Identifier: the name; String: the text; Symbol: the character
    std::uint64_t integer = 0;  // Integer: the magnitude, sign not included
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
  Token ScanQuoted(int Line);
  Token ScanCharCode(int Line);
  std::uint64_t ScanDigits(int Line, bool Hex);
  [[noreturn]] void Fail(int Line, const std::string& Message) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  Token current_;
};

}  // namespace vcl
