#pragma once

#include <cstdint>
#include <memory>

namespace vcl {
class BitmapImage;
}

namespace vcl::drawn {

// The error box's stop sign, a red disc with a white cross, Lines device pixels to each of its
// 32 × 32 lines; transparent pixels take Background (0x00RRGGBB).
std::unique_ptr<BitmapImage> StopIcon(int Lines, std::uint32_t Background);

// Its size at one line a pixel.
inline constexpr int StopIconSize = 32;

}  // namespace vcl::drawn
