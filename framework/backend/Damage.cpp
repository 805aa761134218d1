#include "framework/backend/Damage.h"

#include <iterator>

namespace vcl::backend {
namespace {

// Whether two boxes overlap or touch, so that one box paints both at little cost.
bool Adjoin(const Rect& A, const Rect& B) {
  return A.x <= B.Right() && B.x <= A.Right() && A.y <= B.Bottom() && B.y <= A.Bottom();
}

// Each box cut to Bounds; those left empty go.
void ClipAll(std::vector<Rect>& Boxes, const Rect& Bounds) {
  for (Rect& box : Boxes) box = Intersection(box, Bounds);
  std::erase_if(Boxes, [](const Rect& Box) { return Box.Empty(); });
}

}  // namespace

void Damage::Resize(int Width, int Height) {
  width_ = Width;
  height_ = Height;
  ClipAll(boxes_, Bounds());
}

void Damage::Add(const Rect& Area) {
  Rect area = Intersection(Area, Bounds());
  if (area.Empty()) return;
  // Joined boxes may reach others: start over after each join.
  for (auto it = boxes_.begin(); it != boxes_.end();) {
    if (Adjoin(*it, area)) {
      area = Union(area, *it);
      boxes_.erase(it);
      it = boxes_.begin();
    } else {
      ++it;
    }
  }
  boxes_.push_back(area);
  if (boxes_.size() > MostBoxes) {
    Rect all;
    for (const Rect& box : boxes_) all = Union(all, box);
    boxes_ = {all};
  }
}

std::vector<Rect> Damage::Take() {
  std::vector<Rect> boxes = std::move(boxes_);
  boxes_.clear();
  ClipAll(boxes, Bounds());
  return boxes;
}

}  // namespace vcl::backend
