#pragma once

#include "framework/TControlScrollBar.h"
#include "framework/TWinControl.h"
#include "framework/backend/Geometry.h"

namespace vcl {
namespace backend {
class CoreEvents;
class ScrollingView;
}  // namespace backend

// A control that scrolls its children with two automatic scroll bars: the base of the form and
// the scroll box. It owns the bars' model, the client area and the rule which bars show; its
// view only says how much room there is and shows the bars as told.
class TScrollingWinControl : public TWinControl {
 public:
  ~TScrollingWinControl() override;

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  const TControlScrollBar& HorzScrollBar() const { return horz_; }
  const TControlScrollBar& VertScrollBar() const { return vert_; }

  // The visible client area: the view's inner area less the bars shown.
  backend::Rect ClientBox() const;
  int ClientWidth() const override { return ClientBox().w; }
  int ClientHeight() const override { return ClientBox().h; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ControlChanged(TControl* Child) override;
  backend::Point ScrollOffset() const override { return {horz_.Position(), vert_.Position()}; }

 protected:
  // Works out again which bars show and their ranges (the children or the room changed), and
  // has the view show them.
  void UpdateScrollBars();

  // Takes AView over, as soon as it is made.
  TScrollingWinControl(TComponent* AOwner, backend::ScrollingView* AView);

 private:
  friend class TControlScrollBar;  // a bar that moved is shown again
  friend class backend::CoreEvents;
  void ShowScrollBars();

  backend::ScrollingView& view_;
  TControlScrollBar horz_;
  TControlScrollBar vert_;
};

}  // namespace vcl
