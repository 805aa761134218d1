/*
 * Lower-cases UTF-8 text one code point at a time, whatever the locale. Utf8LowerCase decodes the
 * front of the text, maps the code point through a sorted table of runs, appends the result
 * encoded afresh and steps on by the decoded length, so a mapping may take more or fewer bytes
 * than its source. A decoded length of 0 marks invalid input; on text that is not empty, both
 * public text functions then count a single byte, which keeps a loop over broken text moving.
 */
#include "framework/Utf8LowerCase.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vcl {
namespace {

// Covers first, first + stride and so on up to last, inclusive; each maps to itself plus delta,
// and what the stride skips has no mapping. With first 0x100, stride 2 and delta 1, 0x100 becomes
// 0x101 while 0x101 stays.
struct LowerCaseRun {
  char32_t first;
  char32_t last;
  std::uint8_t stride;
  std::int32_t delta;
};

constexpr LowerCaseRun LowerCaseRuns[] = {
#include "framework/LowerCaseTable.inc"
};

struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: not a valid sequence
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded Decode(std::string_view Text) {
  if (Text.empty()) return {};
  const auto lead = static_cast<unsigned char>(Text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07u, minimum = 0x10000;
  } else {
    return {};
  }
  if (Text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(Text[i]);
    if ((next & 0xC0) != 0x80) return {};
    cp = cp << 6 | (next & 0x3Fu);
  }
  // The minimum rejects overlong forms: C0 80 passes the bit tests above but yields 0, below the
  // 0x80 that two bytes must reach.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

// Expects a code point no higher than 0x10FFFF and does not check it. U+00E9 takes the two-byte
// branch and gives C3 A9.
void Encode(char32_t CodePoint, std::string& Out) {
  if (CodePoint < 0x80) {
    Out += static_cast<char>(CodePoint);
  } else if (CodePoint < 0x800) {
    Out += static_cast<char>(0xC0 | CodePoint >> 6);
    Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else if (CodePoint < 0x10000) {
    Out += static_cast<char>(0xE0 | CodePoint >> 12);
    Out += static_cast<char>(0x80 | (CodePoint >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | CodePoint >> 18);
    Out += static_cast<char>(0x80 | (CodePoint >> 12 & 0x3F));
    Out += static_cast<char>(0x80 | (CodePoint >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
  }
}

}  // namespace

char32_t SimpleLowerCase(char32_t CodePoint) {
  // The runs are sorted and do not overlap: the one that may hold CodePoint is the last that
  // starts at or before it.
  const auto* run =
      std::upper_bound(std::begin(LowerCaseRuns), std::end(LowerCaseRuns), CodePoint,
                       [](char32_t Value, const LowerCaseRun& Run) { return Value < Run.first; });
  // No run starts at or before CodePoint, so stepping back would leave the table.
  if (run == std::begin(LowerCaseRuns)) return CodePoint;
  --run;
  if (CodePoint > run->last || (CodePoint - run->first) % run->stride != 0) return CodePoint;
  // The sum is signed because a delta may be negative.
  return static_cast<char32_t>(static_cast<std::int32_t>(CodePoint) + run->delta);
}

std::string Utf8LowerCase(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  while (!Text.empty()) {
    const Decoded d = Decode(Text);
    if (d.length == 0) {
      out += Text[0];
      Text.remove_prefix(1);
    } else {
      Encode(SimpleLowerCase(d.codePoint), out);
      Text.remove_prefix(d.length);
    }
  }
  return out;
}

std::size_t Utf8CharLength(std::string_view Text) {
  if (Text.empty()) return 0;
  const std::size_t length = Decode(Text).length;
  return length == 0 ? 1 : length;
}

}  // namespace vcl
