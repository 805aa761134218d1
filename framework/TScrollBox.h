#pragma once

#include "framework/TControlScrollBar.h"
#include "framework/TWinControl.h"

namespace vcl {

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
  TControlScrollBar horz_;
  TControlScrollBar vert_;
};

}  // namespace vcl
