#pragma once

#include "framework/backend/ControlView.h"

namespace vcl::backend {

// The view of a control that scrolls its children with its two TControlScrollBars (a form,
// a scroll box). The bars' model lives in the public classes; the view shows it.
class ScrollingView : public virtual ControlView {
 public:
  // The visible client area, inside any frame or edge and less the bars shown.
  virtual Rect ClientBox() const = 0;
  // A child's bounds or visibility changed: recompute the bars' ranges and show or hide them.
  virtual void ChildrenChanged() = 0;
  // A bar's position changed: show it.
  virtual void ScrollPositionChanged() = 0;
};

}  // namespace vcl::backend
