#include "framework/BitmapImage.h"

#include <algorithm>

#include "framework/DisplayPixel.h"

namespace vcl {

BitmapImage::BitmapImage(const BitmapImage& Source, int Width, int Height)
    : BitmapImage(Width, Height) {
  const int keepWidth = std::min(Width, Source.width_);
  const std::uint32_t* from = Source.Pixels();
  for (int y = 0; y < std::min(Height, Source.height_); ++y) {
    std::copy_n(from + Source.Index(0, y), keepWidth, pixels_ + Index(0, y));
  }
}

COLORREF BitmapImage::Pixel(int X, int Y) const {
  return FromDisplayPixel(Pixels()[Index(X, Y)]);
}

void BitmapImage::SetPixel(int X, int Y, COLORREF Colour) {
  // The top byte selects palettes on Windows; a true-colour bitmap keeps only RGB.
  Pixels()[Index(X, Y)] = ToDisplayPixel(Colour & 0x00FFFFFFu);
}

}  // namespace vcl
