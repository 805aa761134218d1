#pragma once

#include "framework/backend/ControlView.h"

namespace vcl::backend {

// What one automatic scroll bar shows: hidden, or the contents' extent, the visible part of it
// and the position, all in pixels.
struct ScrollBarState {
  bool Shown = false;
  int Range = 0;
  int Page = 0;
  int Position = 0;
};

// The view of a control that scrolls its children (TScrollingWinControl: a form, a scroll box).
// The control decides which bars show and where; the view says how much room there is, shows
// the bars, and hands the user's actions on them to the control's TControlScrollBar.
class ScrollingView : public ControlView {
 public:
  // The area inside any frame or edge, the bars' room included, in the view's window
  // coordinates: the children's Left/Top count from its top-left corner.
  virtual Rect InnerBox() const = 0;
  // The platform's bar thickness: the vertical bar's width, the horizontal bar's height.
  virtual int VertBarWidth() const = 0;
  virtual int HorzBarHeight() const = 0;
  // Shows each bar as State says, or hides it.
  virtual void ShowScrollBars(const ScrollBarState& Horz, const ScrollBarState& Vert) = 0;
};

}  // namespace vcl::backend
