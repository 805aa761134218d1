#pragma once

#include <string_view>

#include "framework/backend/FontSpec.h"
#include "framework/backend/Geometry.h"

namespace vcl {
class BitmapImage;
}

namespace vcl::backend {

// The few drawing primitives a surface backend gives the core, which draws every control with
// them. Coordinates are the surface's device pixels; everything is clipped to the current clip.
class GraphicsDriver {
 public:
  GraphicsDriver() = default;
  virtual ~GraphicsDriver() = default;
  GraphicsDriver(const GraphicsDriver&) = delete;
  GraphicsDriver& operator=(const GraphicsDriver&) = delete;

  virtual void FillRect(const Rect& Box, Rgb Colour) = 0;
  // A horizontal or vertical line of one-pixel width, both ends included.
  virtual void Line(Point From, Point To, Rgb Colour) = 0;
  // The box's edge, one pixel wide, inside the box.
  virtual void FrameRect(const Rect& Box, Rgb Colour);
  // The dotted focus rectangle: the pixels of the box's edge whose distance from its top-left
  // corner (across plus down) is even, in black.
  virtual void FocusRect(const Rect& Box);

  // Source (a part of Image) 1:1 with its top-left corner at At.
  virtual void DrawImage(const BitmapImage& Image, const Rect& Source, Point At) = 0;

  virtual TextExtent MeasureText(const FontSpec& Font, std::string_view Utf8) = 0;
  // The same with how far the run's ink reaches past its advances, where the platform tells
  // (what a look test masks; drawing needs the advances only).
  virtual TextExtent MeasureInk(const FontSpec& Font, std::string_view Utf8) {
    return MeasureText(Font, Utf8);
  }
  // A run of text with its baseline's left end at Baseline.
  virtual void DrawTextRun(const FontSpec& Font, Point Baseline, std::string_view Utf8,
                        Rgb Colour) = 0;

  // Narrows the clip to its intersection with Box until the matching PopClip.
  virtual void PushClip(const Rect& Box) = 0;
  virtual void PopClip() = 0;
};

}  // namespace vcl::backend
