/*
 * Keeps a bitmap's pixels in a screen bitmap that several surfaces may share. Assign only shares
 * it; Resize and DrawingDc put a new image in this surface alone, leaving the others their pixels.
 */
#include "framework/backend/win32/BitmapSurface.h"

#include <algorithm>

namespace vcl::win32 {

void BitmapSurface::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == width_ && Height == height_) return;
  std::shared_ptr<ScreenBitmap> resized;
  if (Width > 0 && Height > 0) {
    resized = image_ ? std::make_shared<ScreenBitmap>(*image_, Width, Height)
                     : std::make_shared<ScreenBitmap>(Width, Height);
  }
  image_ = std::move(resized);
  width_ = Width;
  height_ = Height;
}

void BitmapSurface::Assign(const BitmapSurface& Source) {
  image_ = Source.image_;
  width_ = Source.width_;
  height_ = Source.height_;
}

HDC BitmapSurface::DrawingDc() {
  if (!image_) return nullptr;
  // Drawing on a shared DC would change every sharer. The copy has another DC, so callers should
  // ask again after an Assign.
  if (image_.use_count() > 1) image_ = std::make_shared<ScreenBitmap>(*image_, width_, height_);
  return image_->Dc();
}

COLORREF BitmapSurface::Pixel(int X, int Y) const {
  if (!image_ || X < 0 || Y < 0 || X >= width_ || Y >= height_) return CLR_INVALID;
  return GetPixel(image_->Dc(), X, Y);
}

}  // namespace vcl::win32
