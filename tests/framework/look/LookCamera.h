#pragma once

#include <cstdint>
#include <vector>

#include "framework/TKey.h"
#include "framework/backend/Geometry.h"
#include "framework/backend/SurfaceWindow.h"

namespace fwtest {

// A window's client area as the screen shows it, and where its runs of text lie.
struct Shot {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, rows top-down
  std::vector<vcl::backend::Rect> TextBoxes;  // each run's measured box
};

// What the look tests need of the backend they run on, beyond the window driver: each backend's
// tests provide it.
// Whether a window of Role is shown and painted.
bool Showing(vcl::backend::SurfaceRole Role);
// The newest shown window of Role, all painted, as the screen shows it now.
Shot TakeShot(vcl::backend::SurfaceRole Role);
// A key pressed on that window, as its window system would deliver it.
void KeyTo(vcl::backend::SurfaceRole Role, vcl::TKey Key);
// The screen's resolution for the forms made from now on, where the backend lets a test choose
// it; false where the screen has its own (the test then runs only at that one).
bool ChooseScreen(int PixelsPerInch);

}  // namespace fwtest
