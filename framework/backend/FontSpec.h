#pragma once

#include <cstdint>
#include <string>

#include "framework/backend/Geometry.h"

namespace vcl::backend {

// A colour as a surface holds it: 0x00RRGGBB.
using Rgb = std::uint32_t;

// The font a run of text is drawn in. Face is the name the form stores; a platform without it
// picks its own sans face.
struct FontSpec {
  std::string Face;
  int PixelSize = 11;  // the characters' height, in device pixels
  bool Bold = false;
  bool Italic = false;
  bool operator==(const FontSpec&) const = default;
};

// A measured run of text: the sum of its advances, the font's line above and below the
// baseline, and how far the ink of its first and last characters reaches past its advances, in
// device pixels.
struct TextExtent {
  int Width = 0;
  int Ascent = 0;
  int Descent = 0;
  int InkLeft = 0;
  int InkRight = 0;

  int Height() const { return Ascent + Descent; }
  // Where a run drawn at Baseline lies: its advances and ink across, its line up and down.
  Rect Box(Point Baseline) const {
    return {Baseline.x - InkLeft, Baseline.y - Ascent, InkLeft + Width + InkRight, Height()};
  }
};

}  // namespace vcl::backend
