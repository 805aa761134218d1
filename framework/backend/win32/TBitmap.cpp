#include "framework/TBitmap.h"

#include <algorithm>

#include "framework/TCanvas.h"
#include "framework/backend/win32/BitmapImage.h"

namespace vcl {
namespace {

// Gives Image a copy of its own when another bitmap or a picture shares it.
void MakeImageWritable(std::shared_ptr<backend::BitmapImage>& Image) {
  if (Image.use_count() > 1) {
    Image = std::make_shared<backend::BitmapImage>(*Image, Image->Width(), Image->Height());
  }
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == width_ && Height == height_) return;
  std::shared_ptr<backend::BitmapImage> resized;
  if (Width > 0 && Height > 0) {
    // White, with the old pixels that still fit.
    resized = image_ ? std::make_shared<backend::BitmapImage>(*image_, Width, Height)
                     : std::make_shared<backend::BitmapImage>(Width, Height);
  }
  image_ = std::move(resized);
  width_ = Width;
  height_ = Height;
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
  return canvas_.get();
}

void TBitmap::HandleNeeded() {
  if (image_) MakeImageWritable(image_);
}

// The canvas's handle is the image's own DC, so there is nothing to keep in step.
void TBitmap::SyncCanvas() const {}

COLORREF TBitmap::Pixel(int X, int Y) const {
  if (!image_ || X < 0 || Y < 0 || X >= width_ || Y >= height_) return CLR_INVALID;
  return GetPixel(image_->Dc(), X, Y);
}

bool TBitmap::SetPixel(int X, int Y, COLORREF Colour) {
  if (!image_ || X < 0 || Y < 0 || X >= width_ || Y >= height_) return false;
  MakeImageWritable(image_);
  return ::SetPixel(image_->Dc(), X, Y, Colour) != CLR_INVALID;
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
}

}  // namespace vcl
