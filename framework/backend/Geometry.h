#pragma once

#include <algorithm>

namespace vcl::backend {

// A point in a window's client coordinates, in device pixels.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A box in a window's client coordinates: top-left corner and size, in device pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;

  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(Point P) const { return P.x >= x && P.x < x + w && P.y >= y && P.y < y + h; }
  Rect Moved(int Dx, int Dy) const { return {x + Dx, y + Dy, w, h}; }
  // The box inset by D on every side.
  Rect Inset(int D) const { return {x + D, y + D, std::max(0, w - 2 * D), std::max(0, h - 2 * D)}; }
};

// How far a window's frame and caption reach beyond its client area, in device pixels.
struct FrameExtents {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The part two boxes share; empty when they do not meet.
inline Rect Intersection(const Rect& A, const Rect& B) {
  const int left = std::max(A.x, B.x);
  const int top = std::max(A.y, B.y);
  const int right = std::min(A.Right(), B.Right());
  const int bottom = std::min(A.Bottom(), B.Bottom());
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

// The smallest box holding both; an empty box adds nothing.
inline Rect Union(const Rect& A, const Rect& B) {
  if (A.Empty()) return B;
  if (B.Empty()) return A;
  const int left = std::min(A.x, B.x);
  const int top = std::min(A.y, B.y);
  return {left, top, std::max(A.Right(), B.Right()) - left,
          std::max(A.Bottom(), B.Bottom()) - top};
}

}  // namespace vcl::backend
