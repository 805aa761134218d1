#pragma once

#include "framework/backend/Geometry.h"

namespace vcl::backend {

// Each backend defines this class: what its containers need of a view they take in (a
// widget, a child window). A view holds one and hands it out, so a backend reaches its own
// side of a view without a cast.
class NativeView;

// The toolkit side of one control, as the public classes see it. The interfaces form plain
// chains (ControlView <- ScrollingView <- FormView, ControlView <- ButtonView); a backend
// derives its own view for each control class from one of them, with no other base, and makes
// them in the factories of ViewFactory.h. The control's state (bounds, visibility, parent) is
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
