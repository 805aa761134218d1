/*
 * Turns the text of a form description into tokens, staying one token ahead of its reader: the
 * constructor scans the first, and Next hands out the current one and scans the following. Scan
 * skips blanks, chooses by the first character and leaves pos_ just past the token. A malformed
 * token therefore throws when the token before it is taken, or in the constructor, with its own
 * line in the message. The text is viewed, not copied, and must outlive the lexer.
 */
#include "framework/streaming/DfmLexer.h"

#include <limits>

#include "runtime/Exception.h"

namespace vcl {

namespace {

bool IsLetter(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}
bool IsHexDigit(char C) {
  return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}
// C must have passed IsHexDigit. Setting bit 0x20 lower-cases a letter: 'B' (0x42) becomes 'b'
// (0x62), which gives 11.
int HexValue(char C) {
  if (IsDigit(C)) return C - '0';
  return (C | 0x20) - 'a' + 10;
}

char LowerAscii(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C;
}

// The caller has already ruled out surrogates and codes above 0x10FFFF. For example 0xE9 takes two
// bytes: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& Out, std::uint32_t Code) {
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

}  // namespace

DfmLexer::DfmLexer(std::string_view Text) : text_(Text) {
  current_ = Scan();
}

// Once the text is used up, each further call returns another End token.
DfmLexer::Token DfmLexer::Next() {
  Token token = std::move(current_);
  current_ = Scan();
  return token;
}

bool DfmLexer::IsSymbol(char C) const {
  // A Symbol token holds exactly one character, so text[0] exists.
  return current_.kind == TokenKind::Symbol && current_.text[0] == C;
}

bool DfmLexer::IsWord(std::string_view Word) const {
  if (current_.kind != TokenKind::Identifier || current_.text.size() != Word.size()) return false;
  for (std::size_t i = 0; i < Word.size(); ++i) {
    if (LowerAscii(current_.text[i]) != LowerAscii(Word[i])) return false;
  }
  return true;
}

DfmLexer::Token DfmLexer::Scan() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\n') {
      ++line_;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      break;
    }
    ++pos_;
  }
  Token token;
  // Taken after the blanks are skipped, so it is the line on which the token itself begins.
  token.line = line_;
  if (pos_ == text_.size()) return token;

  const char c = text_[pos_];
  // A dot ends an identifier: Font.Height comes out as three tokens.
  if (IsLetter(c)) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
    token.kind = TokenKind::Identifier;
    token.text = std::string(text_.substr(start, pos_ - start));
    return token;
  }
  if (IsDigit(c) || c == '$') {
    const bool hex = c == '$';
    if (hex) ++pos_;
    token.kind = TokenKind::Integer;
    token.integer = ScanDigits(token.line, hex);
    // Without this check 12.5 or 12abc would be split into a number and a stray token.
    if (pos_ < text_.size() && (text_[pos_] == '.' || IsLetter(text_[pos_]))) {
      Fail(token.line, "malformed number (only whole numbers are supported)");
    }
    return token;
  }
  if (c == '\'') return ScanQuoted(token.line);
  if (c == '#') return ScanCharCode(token.line);
  // Includes brackets the parser does not accept, so that it can reject them with a message of its
  // own.
  if (std::string_view("=:.[],+-(){}<>").find(c) != std::string_view::npos) {
    ++pos_;
    token.kind = TokenKind::Symbol;
    token.text = std::string(1, c);
    return token;
  }
  // Through unsigned char, a byte above 0x7F is reported as 128 to 255 and not as a negative
  // number.
  const unsigned code = static_cast<unsigned char>(c);
  Fail(token.line, code >= 0x20 && code < 0x7F
                       ? std::string("unexpected character '") + c + "'"
                       : "unexpected character code " + std::to_string(code));
}

std::uint64_t DfmLexer::ScanDigits(int Line, bool Hex) {
  const int base = Hex ? 16 : 10;
  std::uint64_t value = 0;
  std::size_t count = 0;
  for (; pos_ < text_.size() && (Hex ? IsHexDigit(text_[pos_]) : IsDigit(text_[pos_]));
       ++pos_, ++count) {
    const std::uint64_t digit = static_cast<std::uint64_t>(HexValue(text_[pos_]));
    // Tested before multiplying, so value never wraps. In decimal, 1844674407370955161 may still
    // take the digit 5, which gives the 64-bit maximum, but not 6.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / base) {
      Fail(Line, "number too large");
    }
    value = value * base + digit;
  }
  // The count tells a lone '$' from a written zero.
  if (count == 0) Fail(Line, Hex ? "expected hexadecimal digits after '$'" : "expected digits");
  return value;
}

// 'it''s' gives it's, and '' alone gives an empty string. A string must close on the line it
// opens.
DfmLexer::Token DfmLexer::ScanQuoted(int Line) {
  Token token;
  token.kind = TokenKind::String;
  token.line = Line;
  ++pos_;  // opening quote
  for (;;) {
    if (pos_ == text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
      Fail(Line, "unterminated string");
    }
    const char c = text_[pos_++];
    if (c != '\'') {
      token.text += c;
    } else if (pos_ < text_.size() && text_[pos_] == '\'') {
      token.text += '\'';  // '' is an escaped quote
      ++pos_;
    } else {
      return token;
    }
  }
}

DfmLexer::Token DfmLexer::ScanCharCode(int Line) {
  ++pos_;  // '#'
  bool hex = false;
  if (pos_ < text_.size() && text_[pos_] == '$') {
    hex = true;
    ++pos_;
  }
  const std::uint64_t code = ScanDigits(Line, hex);
  // Checked at 64 bits, before the cast below could cut a large code down to a valid one.
  // Surrogates have no UTF-8 form.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    Fail(Line, "invalid character code #" + std::to_string(code));
  }
  Token token;
  token.kind = TokenKind::String;
  token.line = Line;
  AppendUtf8(token.text, static_cast<std::uint32_t>(code));
  return token;
}

void DfmLexer::Fail(int Line, const std::string& Message) const {
  throw runtime::Exception("line " + std::to_string(Line) + ": " + Message);
}

}  // namespace vcl
