#pragma once

#include <array>
#include <cstdint>

#include "ImageConstants.h"

namespace image {

// The grey levels of one picture; x counts columns from the left, y rows from the top.
class GreyImage {
 public:
  std::uint8_t At(int X, int Y) const { return pixels_[Index(X, Y)]; }
  void Set(int X, int Y, std::uint8_t Grey) { pixels_[Index(X, Y)] = Grey; }

 private:
  static constexpr std::size_t Index(int X, int Y) {
    return static_cast<std::size_t>(Y) * ImageSide + static_cast<std::size_t>(X);
  }

  std::array<std::uint8_t, ImageSide * ImageSide> pixels_{};
};

}  // namespace image
