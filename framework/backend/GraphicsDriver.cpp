/*
 * Builds a box's plain and dotted outlines from the Line and FillRect a backend supplies, for
 * backends that do not override them.
 */
#include "framework/backend/GraphicsDriver.h"

namespace vcl::backend {

void GraphicsDriver::FrameRect(const Rect& Box, Rgb Colour) {
  if (Box.Empty()) return;
  // Line includes both ends, while Right() is one past the last pixel: x 2 and w 3 give 4.
  const int right = Box.Right() - 1;
  const int bottom = Box.Bottom() - 1;
  Line({Box.x, Box.y}, {right, Box.y}, Colour);
  Line({Box.x, bottom}, {right, bottom}, Colour);
  Line({Box.x, Box.y}, {Box.x, bottom}, Colour);
  Line({right, Box.y}, {right, bottom}, Colour);
}

void GraphicsDriver::FocusRect(const Rect& Box) {
  if (Box.Empty()) return;
  constexpr Rgb Black = 0x000000;
  const int right = Box.Right() - 1;
  const int bottom = Box.Bottom() - 1;
  // Dots where the distance from the corner, across plus down, is even.
  const auto dot = [&](int X, int Y) {
    if ((X - Box.x + Y - Box.y) % 2 == 0) FillRect({X, Y, 1, 1}, Black);
  };
  for (int x = Box.x; x <= right; ++x) {
    dot(x, Box.y);
    if (bottom != Box.y) dot(x, bottom);
  }
  // The corners were done with the rows.
  for (int y = Box.y + 1; y < bottom; ++y) {
    dot(Box.x, y);
    if (right != Box.x) dot(right, y);
  }
}

}  // namespace vcl::backend
