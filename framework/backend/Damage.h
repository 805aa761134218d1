#pragma once

#include <cstddef>
#include <vector>

#include "framework/backend/Geometry.h"

namespace vcl::backend {

// What waits to be painted in a surface's client area, by the one rule every surface backend
// keeps: boxes that stay inside the area. A box that meets or touches one waiting joins it;
// past MostBoxes they are painted as one. The boxes are clipped whenever the area takes
// another size, and once more as they are taken, so no paint reaches past the memory it is for.
class Damage {
 public:
  static constexpr std::size_t MostBoxes = 8;

  // The client area's size in device pixels; what waits is clipped to it.
  void Resize(int Width, int Height);
  // Area (client coordinates) is to be painted; what lies outside the client area is dropped.
  void Add(const Rect& Area);
  void Clear() { boxes_.clear(); }
  bool Empty() const { return boxes_.empty(); }
  const std::vector<Rect>& Boxes() const { return boxes_; }
  // What waits, inside the client area, to be painted now; nothing waits after.
  std::vector<Rect> Take();

 private:
  Rect Bounds() const { return {0, 0, width_, height_}; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rect> boxes_;
};

}  // namespace vcl::backend
