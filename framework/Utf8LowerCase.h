#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Unicode's simple (one-to-one) lower-case mapping of one code point, whatever the locale.
char32_t SimpleLowerCase(char32_t CodePoint);

// Text lower-cased code point by code point; bytes that are not valid UTF-8 stay as they are.
std::string Utf8LowerCase(std::string_view Text);

// The length in bytes of the character Text starts with: a valid UTF-8 sequence, else 1.
std::size_t Utf8CharLength(std::string_view Text);

}  // namespace vcl
