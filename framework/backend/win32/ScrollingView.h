#pragma once

#include "framework/TScrollingWinControl.h"
#include "framework/backend/ScrollingView.h"
#include "framework/backend/win32/ContainerWindow.h"

namespace vcl::win32 {

// What a form's and a scroll box's views share: children move into the container's window,
// whose own scroll bars show the control's two bars.
class ScrollingView : public virtual backend::ScrollingView {
 public:
  explicit ScrollingView(TScrollingWinControl& Control) : control_(Control) {}

  virtual ContainerWindow& Container() const = 0;

  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override { return {}; }
  backend::Rect InnerBox() const override;
  int VertBarWidth() const override;
  int HorzBarHeight() const override;
  void ShowScrollBars(const backend::ScrollBarState& Horz,
                      const backend::ScrollBarState& Vert) override;
  void Redraw() override;

 protected:
  // Connects the window's scroll bars and size changes to the models; derived views call it
  // once their window exists.
  void ConnectWindow();

 private:
  TScrollingWinControl& control_;
};

}  // namespace vcl::win32
