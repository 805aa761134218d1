#include "framework/backend/fltk/WindowsStandIn.h"

#include "framework/backend/fltk/DeviceContext.h"

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Colour) {
  if (DC == nullptr) return CLR_INVALID;
  std::shared_ptr<vcl::backend::BitmapImage>& image = *DC->image;
  if (!image || !image->Contains(X, Y)) return CLR_INVALID;
  vcl::backend::MakeImageWritable(image);
  // The top byte selects palettes on Windows; a true-colour bitmap keeps only RGB.
  const COLORREF rgb = Colour & 0x00FFFFFFu;
  image->At(X, Y) = rgb;
  return rgb;
}
