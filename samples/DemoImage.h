#pragma once

#include <cstdint>
#include <vector>

#include "image/ImageConstants.h"

namespace samples {

// The demo picture: the head phantom in a square on top, and along the bottom a
// strip of samples rising from 4000 to 4200 left to right, which shows the grey
// steps of 16 samples each and the wrap from white to black above 4095.
class DemoImage {
 public:
  static constexpr int StripRows = 16;  // pixels, at the bottom of the picture
  static constexpr int PhantomSide = image::ImageSide - StripRows;  // pixels
  static constexpr int StripFirstSample = 4000;                     // at column 0
  static constexpr int StripLastSample = 4200;                      // at the last column
  static constexpr int FullScaleSample = 4095;  // the brightest that does not wrap

  // The 12-bit sample at column X, row Y.
  static std::uint16_t Sample(int X, int Y) noexcept;

  // The whole file: SampleBytes bytes, row by row, high byte first.
  static std::vector<std::uint8_t> Bytes();
};

}  // namespace samples
