// UTF-8 decoding: every malformed sequence gives U+FFFD and decoding moves on.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "backends/linux/Utf8.h"

namespace {

using vcl::linuxui::TakeCodepoint;

// The views are made from literals and end at the first NUL, so a case with a zero byte inside
// would need an explicit length.
struct Utf8Case {
  std::string_view Bytes;
  std::vector<char32_t> Codepoints;
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCodepoints) {
  // A local view, because TakeCodepoint removes the bytes it decodes from the front. It must take
  // at least one per call, or this loop would never end.
  std::string_view text = GetParam().Bytes;
  std::vector<char32_t> decoded;
  while (!text.empty()) decoded.push_back(TakeCodepoint(text));
  EXPECT_EQ(decoded, GetParam().Codepoints);
}

constexpr char32_t Bad = U'\uFFFD';

// A sequence cut short gives one U+FFFD for its valid beginning, so E2 82 counts once. Where the
// second byte is already impossible, each byte counts alone: ED A0 80 gives three.
INSTANTIATE_TEST_SUITE_P(
    Linux, Utf8Decoding,
    testing::Values(Utf8Case{"Az~", {U'A', U'z', U'~'}},
                    Utf8Case{"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", {U'ä', U'€', U'\U0001F600'}},
                    Utf8Case{"\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
                    Utf8Case{"a\x80z", {U'a', Bad, U'z'}},               // stray continuation
                    Utf8Case{"a\xE2\x82z", {U'a', Bad, U'z'}},           // cut short
                    Utf8Case{"\xE2\x82", {Bad}},                         // cut by the end
                    Utf8Case{"\xC0\xAF", {Bad, Bad}},                    // overlong '/'
                    Utf8Case{"\xE0\x80\xAF", {Bad, Bad, Bad}},           // overlong
                    Utf8Case{"\xED\xA0\x80", {Bad, Bad, Bad}},           // a surrogate
                    Utf8Case{"\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}},  // past U+10FFFF
                    Utf8Case{"\xFF\xF5", {Bad, Bad}}));

}  // namespace
