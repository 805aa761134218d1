#pragma once

#include <string_view>

#include "framework/streaming/DfmLexer.h"
#include "framework/streaming/DfmObject.h"

namespace vcl {

// Reads one form description: `object Name: TClass`, properties, nested objects, `end`.
// Raises runtime::Exception whose message starts with "line N: ".
DfmObject ParseFormDescription(std::string_view Text);

// Recursive descent over the lexer's tokens.
class DfmParser {
 public:
  explicit DfmParser(std::string_view Text) : lexer_(Text) {}

  DfmObject ParseDocument();

 private:
  DfmObject ParseObject();
  DfmProperty ParseProperty();
  DfmValue ParseValue();
  std::string ParseDottedName(const char* What);
  std::string ParseString();
  std::string ExpectIdentifier(const std::string& What);
  // Describes the next token for an error message: "'='", "end of text" ...
  std::string Describe() const;
  [[noreturn]] void Fail(int Line, const std::string& Message) const;

  DfmLexer lexer_;
};

}  // namespace vcl
