/*
 * Computes the demo picture sample by sample and hands Sample to the encoder, which makes the
 * file's bytes from it.
 */
#include "DemoImage.h"

#include <algorithm>
#include <cmath>

#include "Phantom.h"
#include "image/EncodeSampleFile.h"

namespace samples {
namespace {

constexpr int PhantomLeft = (image::ImageSide - DemoImage::PhantomSide) / 2;  // pixels

// Pixel centres of the phantom's square onto [-1, 1], y pointing up.
double ToPhantomAxis(int Pixel) {
  return (2.0 * Pixel + 1.0) / DemoImage::PhantomSide - 1.0;
}

}  // namespace

std::uint16_t DemoImage::Sample(int X, int Y) noexcept {
  if (Y >= PhantomSide) {
    const int span = StripLastSample - StripFirstSample;
    // Adding half the divisor rounds to the nearest sample; column 0 gives exactly 4000 and the
    // last column 4200.
    return static_cast<std::uint16_t>(StripFirstSample + (X * span + (image::ImageSide - 1) / 2) /
                                                             (image::ImageSide - 1));
  }
  const int column = X - PhantomLeft;
  if (column < 0 || column >= PhantomSide) return 0;
  // Rows count downwards but the phantom's y points up, hence the minus sign.
  const double density = Phantom::Density(ToPhantomAxis(column), -ToPhantomAxis(Y));
  return static_cast<std::uint16_t>(std::lround(std::clamp(density, 0.0, 1.0) * FullScaleSample));
}

std::vector<std::uint8_t> DemoImage::Bytes() {
  return image::EncodeSampleFile(&Sample);
}

}  // namespace samples
