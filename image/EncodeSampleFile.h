#pragma once

#include <cstdint>
#include <vector>

#include "ImageConstants.h"

namespace image {

// The inverse of decoding, for whoever makes sample files (the demo image, test
// fixtures): SampleAt(x, y) for every pixel in file order, each high byte first.
template <typename SampleAt>
std::vector<std::uint8_t> EncodeSampleFile(SampleAt&& Sample) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(SampleBytes);
  for (int y = 0; y < ImageSide; ++y) {
    for (int x = 0; x < ImageSide; ++x) {
      const std::uint16_t sample = Sample(x, y);
      bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    }
  }
  return bytes;
}

}  // namespace image
