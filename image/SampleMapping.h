#pragma once

#include <cstdint>

namespace image {

// Grey level of one sample: bits 4-11, not clamped, so 4096 wraps back to 0.
constexpr std::uint8_t SampleToGrey(std::uint8_t High, std::uint8_t Low) noexcept {
  return static_cast<std::uint8_t>((High << 4) | (Low >> 4));
}

// The grey as a colour value with red in the lowest byte, the layout SetPixel takes.
constexpr std::uint32_t GreyToColour(std::uint8_t Grey) noexcept {
  return std::uint32_t{Grey} * 0x010101u;
}

}  // namespace image
