#pragma once

#include "framework/backend/ScrollingView.h"
#include "framework/drawn/ControlView.h"
#include "framework/drawn/ScrollBar.h"

namespace vcl {
class TScrollingWinControl;
}

namespace vcl::drawn {

// A drawn control that scrolls its children with two automatic scroll bars (a form, a scroll
// box). Children count from the inner box's top-left corner and are clipped to the client
// area, the inner box less the bars shown; the bars lie along its right and bottom edges.
template <class Interface>
class ScrollingView : public ControlView<Interface> {
 public:
  explicit ScrollingView(TScrollingWinControl& Control);

  TScrollingWinControl& Scrolling() const { return control_; }

  backend::Point ChildOrigin() const override;
  int VertBarWidth() const override;
  int HorzBarHeight() const override;
  void ShowScrollBars(const backend::ScrollBarState& Horz,
                      const backend::ScrollBarState& Vert) override;

  PointerHit TargetAt(backend::Point At) override;

 protected:
  // The inner box, its bars and children: the background in the control's colour, the corner
  // between the bars, the children clipped to the client area, then the bars.
  void PaintContents(backend::GraphicsDriver& G, const backend::Rect& Area);
  // Lays the bars along the inner box again (it moved, or their thickness changed).
  void PlaceBars();
  // Device pixels per logical pixel on the form's surface.
  double DeviceScale() const;

 private:
  TScrollingWinControl& control_;
  ScrollBar horz_;
  ScrollBar vert_;
};

}  // namespace vcl::drawn
