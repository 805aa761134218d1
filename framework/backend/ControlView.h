#pragma once

#include "framework/backend/Geometry.h"
#include "framework/backend/NativeView.h"

namespace vcl::backend {

// The platform side of one control, as the public classes see it. The interfaces form plain
// chains (ControlView <- ScrollingView <- FormView, ControlView <- ButtonView); a backend
// with the platform's own controls derives its views from them and makes them in its
// Backend's factories; a surface backend gets the core's drawn views. The control's state (bounds, visibility, parent) is
// read from the control itself; the view only follows it.
class ControlView {
 public:
  ControlView() = default;
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  // This view as its backend's containers see it.
  virtual NativeView& Native() = 0;

  // A container takes a child control's view in, or lets it go; others never get these.
  virtual void AttachChild(ControlView& Child) = 0;
  virtual void DetachChild(ControlView& Child) = 0;
  // Where the children's Left/Top count from, in this view's window coordinates.
  virtual Point ChildOrigin() const = 0;

  // The control's bounds, visibility or parent changed: move the view to match.
  virtual void Place() = 0;
  // Repaints the control's area, erasing it to the parent's background first.
  virtual void Invalidate() = 0;
  // Repaints the view and everything in it (its children moved).
  virtual void Redraw() = 0;

  // Gives the view the keyboard focus; whether it has it.
  virtual void TakeFocus() = 0;
  virtual bool HasFocus() const = 0;
};

}  // namespace vcl::backend
