#include "framework/src/SystemColors.h"

#include <cstdint>

namespace vcl::detail {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The classic Windows scheme: button face (212, 208, 200), black text.
Rgb SystemRgb(int Index) {
  switch (Index) {
    case 0:  // scroll bar track
      return {212, 208, 200};
    case 8:  // window text
      return {0, 0, 0};
    case 15:  // button face
    case 22:  // 3-D light
      return {212, 208, 200};
    case 16:  // button shadow
      return {128, 128, 128};
    case 20:  // button highlight
      return {255, 255, 255};
    case 21:  // 3-D dark shadow
      return {64, 64, 64};
    default:
      return {0, 0, 0};
  }
}

}  // namespace

Fl_Color ToFlColor(TColor Color) {
  const auto value = static_cast<std::uint32_t>(Color);
  Rgb rgb{};
  if ((value & 0x80000000u) != 0) {
    rgb = SystemRgb(static_cast<int>(value & 0xFFu));
  } else {
    rgb = {static_cast<std::uint8_t>(value & 0xFFu),
           static_cast<std::uint8_t>((value >> 8) & 0xFFu),
           static_cast<std::uint8_t>((value >> 16) & 0xFFu)};
  }
  return fl_rgb_color(rgb.r, rgb.g, rgb.b);
}

}  // namespace vcl::detail
