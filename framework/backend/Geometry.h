#pragma once

namespace vcl::backend {

// A point in a window's client coordinates, in pixels.
struct Point {
  int x = 0;
  int y = 0;
};

// A box in a window's client coordinates: top-left corner and size, in pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

}  // namespace vcl::backend
