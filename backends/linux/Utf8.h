#pragma once

#include <string_view>

namespace vcl::linuxui {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// The first code point of Text (not empty), which it then drops. A malformed sequence (a stray or
// missing continuation byte, an overlong form, a surrogate, past U+10FFFF) gives one U+FFFD for its
// longest valid-looking start, as Unicode recommends, so decoding always moves on.
char32_t TakeCodepoint(std::string_view& Text);

}  // namespace vcl::linuxui
