#pragma once

#include <cstdint>

namespace image {

// Grey level of one sample: bits 4-11, not clamped, so 4096 wraps back to 0.
constexpr std::uint8_t SampleToGrey(std::uint8_t High, std::uint8_t Low) noexcept {
  return static_cast<std::uint8_t>((High << 4) | (Low >> 4));
}

// The grey as a colour value with red in the lowest byte, the layout SetPixel takes. Shifts,
// not a multiply: plain SSE2 has no 32-bit vector multiply.
constexpr std::uint32_t GreyToColour(std::uint8_t Grey) noexcept {
  const std::uint32_t grey = Grey;
  return grey << 16 | grey << 8 | grey;
}

}  // namespace image
