#pragma once

#include <cstdint>
#include <vector>

namespace vcl::backend {

// The pixels of a bitmap, shared by the bitmaps assigned from it: 32 bits per pixel in
// COLORREF layout (red lowest), row-major, Width() values per row.
class BitmapImage {
 public:
  // White, as a new bitmap is.
  BitmapImage(int Width, int Height)
      : width_(Width),
        height_(Height),
        pixels_(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), White) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t* Pixels() { return pixels_.data(); }

  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < width_ && Y < height_; }
  std::uint32_t& At(int X, int Y) { return pixels_[static_cast<std::size_t>(Y) * width_ + X]; }
  std::uint32_t At(int X, int Y) const { return pixels_[static_cast<std::size_t>(Y) * width_ + X]; }

  static constexpr std::uint32_t White = 0x00FFFFFFu;

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace vcl::backend
