#pragma once

#include "backends/win32/ScreenBitmap.h"

namespace vcl::backend {

// A bitmap's pixels on this platform: a screen-compatible GDI bitmap in its own memory DC,
// shared by the bitmaps and pictures assigned from one another.
class BitmapImage : public win32::ScreenBitmap {
 public:
  using ScreenBitmap::ScreenBitmap;
};

// A canvas needs nothing of its own: its handle is its image's DC.
class CanvasContext {};

}  // namespace vcl::backend
