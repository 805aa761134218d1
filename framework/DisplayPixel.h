#pragma once

#include <cstdint>

namespace vcl {

// A bitmap's pixels are in the display's format, as X's true-colour visuals and 32-bit device
// independent bitmaps hold them: 0x00RRGGBB, blue in the lowest byte. A colour value
// (COLORREF) has red there. Both swap red and blue of a value whose top byte is 0. Shifts and
// masks, not a byte swap: plain SSE2 has no vector byte swap, and this way a loop of SetPixel
// calls still vectorises there.
constexpr std::uint32_t ToDisplayPixel(std::uint32_t Colour) {
  return (Colour & 0xFFu) << 16 | (Colour & 0xFF00u) | (Colour >> 16 & 0xFFu);
}
constexpr std::uint32_t FromDisplayPixel(std::uint32_t Pixel) {
  return ToDisplayPixel(Pixel);
}

}  // namespace vcl
