/*
 * Keeps only a view of the text, which must outlive the lexer.
 */
#include "framework/src/DfmLexer.h"

namespace vcl {

DfmLexer::DfmLexer(std::string_view Text) : text_(Text) {}

}  // namespace vcl
