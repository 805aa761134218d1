#pragma once

#include "framework/TControlScrollBar.h"
#include "framework/TWinControl.h"

namespace vcl {
namespace backend {
class ScrollingView;
}

// A sunken frame that scrolls its controls with automatic scroll bars. Not a tab stop.
class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }

  // The visible area inside the edge and the bars.
  int ClientWidth() const override;
  int ClientHeight() const override;

  void ControlChanged(TControl* Child) override;

 private:
  TScrollBox(TComponent* AOwner, backend::ScrollingView* AView);

  backend::ScrollingView& view_;
  TControlScrollBar horz_;
  TControlScrollBar vert_;
};

}  // namespace vcl
