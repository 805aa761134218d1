#pragma once

#include "framework/TScrollingWinControl.h"
#include "framework/backend/ScrollingView.h"
#include "backends/win32/ContainerWindow.h"
#include "backends/win32/WindowedControlView.h"

namespace vcl::win32 {

// What a form's and a scroll box's views share: children move into the container's window,
// whose own scroll bars show the control's two bars.
template <class Interface>
class ScrollingView : public WindowedControlView<Interface> {
 public:
  explicit ScrollingView(TScrollingWinControl& Control)
      : WindowedControlView<Interface>(Control), control_(Control) {}

  virtual ContainerWindow& Container() const = 0;
  HWND Handle() const override { return Container().Handle(); }

  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Rect InnerBox() const override;
  int VertBarWidth() const override;
  int HorzBarHeight() const override;
  void ShowScrollBars(const backend::ScrollBarState& Horz,
                      const backend::ScrollBarState& Vert) override;

 protected:
  // Connects the window's scroll bars and size changes to the models; derived views call it
  // once their window exists.
  void ConnectWindow();

 private:
  TScrollingWinControl& control_;
};

}  // namespace vcl::win32
