#pragma once

#include <cstdint>
#include <memory>

namespace vcl {
class BitmapImage;
}

namespace vcl::drawn {

// The error box's stop sign, a red disc with a white cross drawn in 32 × 32 lines, Side device
// pixels square (each line to the pixels it covers); transparent pixels take Background
// (0x00RRGGBB).
std::unique_ptr<BitmapImage> StopIcon(int Side, std::uint32_t Background);

// Its size at one line a pixel.
inline constexpr int StopIconSize = 32;

}  // namespace vcl::drawn
