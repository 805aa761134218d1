#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wltest {

// A picture of the screen from a binary PPM (grim -t ppm, or ImageMagick's ppm:-).
class Screenshot {
 public:
  // Throws with the start of Bytes when they are no 8-bit P6 picture.
  explicit Screenshot(const std::string& Bytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t Pixel(int X, int Y) const;  // 0x00RRGGBB

  // Whether the Width x Height area at (Left, Top) equals the checker client's buffer pixel for
  // pixel, the area's first pixel being the buffer's (FromX, FromY); Why says where it first
  // differs.
  bool ShowsChecker(int Left, int Top, int AreaWidth, int AreaHeight, std::string* Why,
                    int FromX = 0, int FromY = 0) const;
  // Where a Width x Height checkerboard lies on the screen, if it does.
  std::optional<std::pair<int, int>> FindChecker(int AreaWidth, int AreaHeight) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace wltest
