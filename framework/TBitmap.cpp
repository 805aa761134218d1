/*
 * Keeps the pixels in a reference-counted image that bitmaps share until one of them writes.
 * Writers call OwnImage first, which copies a shared image, and then bind the canvas's context to
 * the result. Changing the image or sharing it has to be followed by BindCanvas, or the context
 * would still point at the earlier image.
 */
#include "framework/TBitmap.h"

#include <algorithm>

#include "framework/TCanvas.h"
#include "framework/BitmapImage.h"

namespace vcl {

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == width_ && Height == height_) return;
  // A zero side drops the image but keeps the other side's size: after 0 by 5, setting the width
  // to 4 makes a new 4 by 5 image.
  std::shared_ptr<BitmapImage> resized;
  if (Width > 0 && Height > 0) {
    resized = image_ ? std::make_shared<BitmapImage>(*image_, Width, Height)
                     : std::make_shared<BitmapImage>(Width, Height);
  }
  image_ = std::move(resized);
  width_ = Width;
  height_ = Height;
  BindCanvas();
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    context_ = std::make_unique<CanvasContext>();
    canvas_ = std::make_unique<TCanvas>(this);
    BindCanvas();
  }
  return canvas_.get();
}

HDC TBitmap::CanvasHandle() {
  Canvas();
  OwnImage();
  return context_->Bind(image_.get());
}

void TBitmap::OwnImage() {
  if (image_ && image_.use_count() > 1) {
    image_ = std::make_shared<BitmapImage>(*image_, width_, height_);
  }
}

void TBitmap::BindCanvas() const {
  if (!context_) return;
  // A null image_ has a use count of 0, so an empty bitmap unbinds the context too.
  context_->Bind(image_.use_count() == 1 ? image_.get() : nullptr);
}

COLORREF TBitmap::Pixel(int X, int Y) const {
  if (!image_ || X < 0 || Y < 0 || X >= width_ || Y >= height_) return CLR_INVALID;
  return image_->Pixel(X, Y);
}

bool TBitmap::SetPixel(int X, int Y, COLORREF Colour) {
  if (!image_ || X < 0 || Y < 0 || X >= width_ || Y >= height_) return false;
  OwnImage();
  image_->SetPixel(X, Y, Colour);
  BindCanvas();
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
  BindCanvas();
  Source->BindCanvas();  // its image is shared now
}

}  // namespace vcl
