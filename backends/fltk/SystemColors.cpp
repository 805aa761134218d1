/*
 * Turns a TColor into an FLTK colour. A value with the top bit set is looked up by its low byte in
 * a fixed palette; any other is split into its three colour bytes.
 */
#include "backends/fltk/SystemColors.h"

#include <cstdint>

namespace vcl::fltk {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The classic Windows scheme: button face (212, 208, 200), black text.
Rgb SystemRgb(TColor Color) {
  switch (Color) {
    case clScrollBar:
      return {212, 208, 200};
    case clWindowText:
      return {0, 0, 0};
    case clBtnFace:
    case cl3DLight:
      return {212, 208, 200};
    case clBtnShadow:
      return {128, 128, 128};
    case clBtnHighlight:
      return {255, 255, 255};
    case cl3DDkShadow:
      return {64, 64, 64};
    // A system colour without an entry here comes out black.
    default:
      return {0, 0, 0};
  }
}

}  // namespace

Fl_Color ToFlColor(TColor Color) {
  const auto value = static_cast<std::uint32_t>(Color);
  Rgb rgb{};
  if ((value & 0x80000000u) != 0) {
    rgb = SystemRgb(clSystemColor | static_cast<TColor>(value & 0xFFu));  // only the index counts
  } else {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    rgb = {static_cast<std::uint8_t>(value & 0xFFu),
           static_cast<std::uint8_t>((value >> 8) & 0xFFu),
           static_cast<std::uint8_t>((value >> 16) & 0xFFu)};
  }
  return fl_rgb_color(rgb.r, rgb.g, rgb.b);
}

}  // namespace vcl::fltk
