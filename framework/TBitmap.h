#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/TObject.h"
#include "framework/Windows.h"

namespace vcl {

class TCanvas;

// A picture in memory, 32 bits per pixel in COLORREF layout (red lowest), row-major.
// Pixels are shared between bitmaps by Assign and copied on the first write.
class TBitmap : public TObject {
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Resizing keeps the pixels that still fit; new pixels are white.
  void SetWidth(int Width);
  void SetHeight(int Height);
  void SetSize(int Width, int Height);

  TCanvas* Canvas();

  // Row-major, Width() * Height() values; null when the bitmap is empty.
  const std::uint32_t* Pixels() const;
  COLORREF Pixel(int X, int Y) const;
  // Writes one pixel, copying shared pixels first. Returns false outside the bitmap.
  // Inline: it runs once per pixel of every picture.
  bool SetPixel(int X, int Y, COLORREF Colour) {
    if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return false;
    if (pixels_.use_count() > 1) Detach();
    (*pixels_)[static_cast<std::size_t>(Y) * width_ + X] = Colour;
    return true;
  }

  // Shares Source's pixels; nothing is copied until one side writes.
  void Assign(const TBitmap* Source);
  // True when this bitmap and Other use the same pixel storage.
  bool SharesPixelsWith(const TBitmap& Other) const;

 private:
  using PixelStore = std::vector<std::uint32_t>;

  void Resize(int Width, int Height);
  void Detach();  // gives this bitmap its own copy of shared pixels

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<PixelStore> pixels_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
