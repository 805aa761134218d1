#pragma once

#include <cstdint>
#include <memory>

#include "framework/Windows.h"

namespace vcl::backend {

// The pixels of a bitmap, shared by the bitmaps assigned from it: 32 bits per pixel in the
// display's format (ToDisplayPixel), row-major, Width() values per row.
class BitmapImage {
 public:
  // White, as a new bitmap is.
  BitmapImage(int Width, int Height);
  BitmapImage(const BitmapImage& Other);
  BitmapImage& operator=(const BitmapImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint32_t* Pixels() const { return pixels_.get(); }
  std::uint32_t* Pixels() { return pixels_.get(); }

  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < width_ && Y < height_; }
  std::uint32_t& At(int X, int Y) { return pixels_[static_cast<std::size_t>(Y) * width_ + X]; }
  std::uint32_t At(int X, int Y) const { return pixels_[static_cast<std::size_t>(Y) * width_ + X]; }

 private:
  std::size_t Count() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  }

  int width_;
  int height_;
  std::unique_ptr<std::uint32_t[]> pixels_;
};

// A canvas's device context: where the pixels of the bitmap it draws on are, so that the
// stand-in's SetPixel compiles into the caller's loop.
class CanvasContext {
 public:
  HDC__ dc;
};

}  // namespace vcl::backend
