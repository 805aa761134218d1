/*
 * Implements bitmaps that share one image after Assign and separate again before a write. The
 * canvas context holds a raw pointer into the image, so each method that replaces image_ or
 * changes its sharing ends with SyncCanvas, which refills or empties that context.
 */
#include "framework/TBitmap.h"

#include <algorithm>

#include "framework/TCanvas.h"
#include "framework/backend/fltk/BitmapImage.h"
#include "framework/backend/fltk/DeviceContext.h"

namespace vcl {

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == width_ && Height == height_) return;
  std::shared_ptr<backend::BitmapImage> resized;
  // With either side 0 there is no image, yet both sizes are still stored: Resize(5, 0) leaves
  // width_ at 5 and image_ null.
  if (Width > 0 && Height > 0) {
    resized = std::make_shared<backend::BitmapImage>(Width, Height);
    if (image_) {
      const int keepWidth = std::min(Width, width_);
      for (int y = 0; y < std::min(Height, height_); ++y) {
        // Copied row by row, since row starts differ when the widths do. Going from 4x3 to 2x5
        // copies 2 pixels in each of 3 rows.
        std::copy_n(&image_->At(0, y), keepWidth, &resized->At(0, y));
      }
    }
  }
  image_ = std::move(resized);
  width_ = Width;
  height_ = Height;
  SyncCanvas();
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>(this);
    SyncCanvas();
  }
  return canvas_.get();
}

void TBitmap::HandleNeeded() {
  if (image_) backend::MakeImageWritable(image_);
  SyncCanvas();
}

void TBitmap::SyncCanvas() const {
  if (!canvas_) return;
  // While another bitmap shares the image the context is empty: its writes would show there.
  HDC__& dc = canvas_->context_->dc;
  // A null image has a use count of 0, so it also gives an empty context.
  const bool own = image_.use_count() == 1;
  dc.bits = own ? image_->Pixels() : nullptr;
  dc.width = own ? static_cast<std::size_t>(width_) : 0;
  dc.height = own ? static_cast<std::size_t>(height_) : 0;
}

COLORREF TBitmap::Pixel(int X, int Y) const {
  if (!image_ || !image_->Contains(X, Y)) return CLR_INVALID;
  return backend::FromDisplayPixel(image_->At(X, Y));
}

bool TBitmap::SetPixel(int X, int Y, COLORREF Colour) {
  if (!image_ || !image_->Contains(X, Y)) return false;
  // Done after the bounds check, so a miss never copies a shared image.
  backend::MakeImageWritable(image_);
  image_->At(X, Y) = backend::ToDisplayPixel(Colour);
  SyncCanvas();
  return true;
}

void TBitmap::Assign(const TBitmap* Source) {
  if (Source == this) return;
  if (Source == nullptr) {
    Resize(0, 0);
    return;
  }
  image_ = Source->image_;
  width_ = Source->width_;
  height_ = Source->height_;
  SyncCanvas();
  Source->SyncCanvas();  // its image is shared now
}

}  // namespace vcl
