/*
 * Decodes UTF-8 one code point at a time. LeadOf turns the first byte into a length and the range
 * allowed for the second byte, so TakeCodepoint needs no check on the finished value.
 */
#include "backends/linux/Utf8.h"

namespace vcl::linuxui {
namespace {

struct Lead {
  int Length;        // bytes in the sequence, 0 for a byte that cannot start one
  char32_t Bits;     // the lead byte's payload
  unsigned char Lo;  // the second byte's range, narrowed against overlongs and surrogates
  unsigned char Hi;
};

Lead LeadOf(unsigned char Byte) {
  if (Byte < 0x80) return {1, Byte, 0, 0};
  if (Byte >= 0xC2 && Byte <= 0xDF) return {2, Byte & 0x1Fu, 0x80, 0xBF};
  if (Byte == 0xE0) return {3, Byte & 0x0Fu, 0xA0, 0xBF};
  if (Byte == 0xED) return {3, Byte & 0x0Fu, 0x80, 0x9F};
  if (Byte >= 0xE1 && Byte <= 0xEF) return {3, Byte & 0x0Fu, 0x80, 0xBF};
  if (Byte == 0xF0) return {4, Byte & 0x07u, 0x90, 0xBF};
  if (Byte == 0xF4) return {4, Byte & 0x07u, 0x80, 0x8F};
  if (Byte >= 0xF1 && Byte <= 0xF3) return {4, Byte & 0x07u, 0x80, 0xBF};
  return {0, 0, 0, 0};
}

}  // namespace

char32_t TakeCodepoint(std::string_view& Text) {
  const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
  const Lead lead = LeadOf(byte(0));
  if (lead.Length == 0) {
    Text.remove_prefix(1);
    return ReplacementCharacter;
  }
  char32_t code = lead.Bits;
  for (int i = 1; i < lead.Length; ++i) {
    const unsigned char lo = i == 1 ? lead.Lo : 0x80;
    const unsigned char hi = i == 1 ? lead.Hi : 0xBF;
    if (static_cast<std::size_t>(i) >= Text.size() || byte(i) < lo || byte(i) > hi) {
      // Drops the bytes that fitted and leaves the offending one to be tried as a lead: E2 82 41
      // gives U+FFFD, then 'A'.
      Text.remove_prefix(i);
      return ReplacementCharacter;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  Text.remove_prefix(lead.Length);
  return code;
}

}  // namespace vcl::linuxui
