#pragma once

#include <cmath>

namespace vcl::drawn {

// The classic metrics at 96 dpi, in pixels at a device scale of 1.
inline constexpr int FrameWidth = 4;           // a sizeable frame, each side
inline constexpr int CaptionHeight = 19;       // the caption bar above the client area
inline constexpr int ClientEdge = 2;           // a scroll box's sunken edge, each side
inline constexpr int ScrollBarThickness = 16;  // SM_CXVSCROLL, SM_CYHSCROLL
// The smallest outer size a sizeable frame can be dragged to (SM_CXMINTRACK, SM_CYMINTRACK).
inline constexpr int MinTrackWidth = 112;
inline constexpr int MinTrackHeight = 27;

// The resolution the classic metrics and fonts are designed for.
inline constexpr int DesignPixelsPerInch = 96;

// A length designed at 96 dpi on a screen of PixelsPerInch, rounded half up.
inline int AtResolution(int Pixels, int PixelsPerInch) {
  return static_cast<int>(
      (static_cast<long long>(Pixels) * PixelsPerInch + DesignPixelsPerInch / 2) /
      DesignPixelsPerInch);
}

// A metric at a device scale (device pixels per logical pixel).
inline int AtScale(int Pixels, double DeviceScale) {
  return static_cast<int>(std::lround(Pixels * DeviceScale));
}

}  // namespace vcl::drawn
