#include "framework/TBitmap.h"

#include <algorithm>

#include "framework/TCanvas.h"

namespace vcl {

namespace {
constexpr std::uint32_t White = 0x00FFFFFFu;
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int Width) {
  Resize(Width, height_);
}

void TBitmap::SetHeight(int Height) {
  Resize(width_, Height);
}

void TBitmap::SetSize(int Width, int Height) {
  Resize(Width, Height);
}

void TBitmap::Resize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == width_ && Height == height_) return;
  std::shared_ptr<PixelStore> resized;
  if (Width > 0 && Height > 0) {
    resized = std::make_shared<PixelStore>(static_cast<std::size_t>(Width) * Height, White);
    const int keepWidth = std::min(Width, width_);
    for (int y = 0; y < std::min(Height, height_); ++y) {
      const auto from = pixels_->begin() + static_cast<std::ptrdiff_t>(y) * width_;
      std::copy(from, from + keepWidth, resized->begin() + static_cast<std::ptrdiff_t>(y) * Width);
    }
  }
  pixels_ = std::move(resized);
  width_ = Width;
  height_ = Height;
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
  return canvas_.get();
}

const std::uint32_t* TBitmap::Pixels() const {
  return pixels_ ? pixels_->data() : nullptr;
}

COLORREF TBitmap::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return CLR_INVALID;
  return (*pixels_)[static_cast<std::size_t>(Y) * width_ + X];
}

void TBitmap::Detach() {
  pixels_ = std::make_shared<PixelStore>(*pixels_);
}

void TBitmap::Assign(const TBitmap* Source) {
  if (Source == this) return;
  if (Source == nullptr) {
    Resize(0, 0);
    return;
  }
  pixels_ = Source->pixels_;
  width_ = Source->width_;
  height_ = Source->height_;
}

bool TBitmap::SharesPixelsWith(const TBitmap& Other) const {
  return pixels_ != nullptr && pixels_ == Other.pixels_;
}

}  // namespace vcl
