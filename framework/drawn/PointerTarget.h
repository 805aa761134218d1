#pragma once

#include "framework/backend/Geometry.h"
#include "framework/backend/SurfaceEvents.h"

namespace vcl::drawn {

class Node;

// What takes a press on a surface: it then gets every move and the release, wherever the
// pointer goes, until it lets go (or the press is cancelled: an error, a hidden control).
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void Press(backend::Point At, backend::MouseButton Button) = 0;
  virtual void Move(backend::Point At) { (void)At; }
  virtual void Release(backend::Point At, backend::MouseButton Button) {
    (void)At, (void)Button;
  }
  virtual void Cancel() {}
};

// What a press at a point lands on, and the node it belongs to.
struct PointerHit {
  PointerTarget* Target = nullptr;
  Node* Owner = nullptr;
};

}  // namespace vcl::drawn
