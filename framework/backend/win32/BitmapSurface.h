#pragma once

#include <memory>

#include "framework/backend/win32/ScreenBitmap.h"

namespace vcl::win32 {

// The pixels of one TBitmap: a screen-compatible image shared with the bitmaps it was
// assigned to, copied before this one draws on a shared image.
class BitmapSurface {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Keeps the pixels that still fit; new pixels are white. 0 in either direction empties it.
  void Resize(int Width, int Height);
  // Shares Source's image; nothing is copied.
  void Assign(const BitmapSurface& Source);
  bool Shares(const BitmapSurface& Other) const { return image_ && image_ == Other.image_; }

  // The memory DC to draw on (null when empty); the image becomes this surface's own first.
  HDC DrawingDc();
  // Reading needs no copy.
  COLORREF Pixel(int X, int Y) const;
  // The image itself, for a picture that shows it.
  std::shared_ptr<const ScreenBitmap> Image() const { return image_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<ScreenBitmap> image_;
};

}  // namespace vcl::win32
