#pragma once

#include "backends/win32/ContainerWindow.h"
#include "backends/win32/WindowedControlView.h"
#include "framework/TScrollingWinControl.h"
#include "framework/backend/ScrollingView.h"

namespace vcl::win32 {

// What a form's and a scroll box's views share: children move into the container's window,
// whose own scroll bars show the control's two bars, at the resolution of the form it is in,
// and whose background is the control's colour.
template <class Interface>
class ScrollingView : public WindowedControlView<Interface> {
 public:
  explicit ScrollingView(TScrollingWinControl& Control)
      : WindowedControlView<Interface>(Control), control_(Control) {}

  virtual ContainerWindow& Container() const = 0;
  HWND Handle() const override { return Container().Handle(); }

  // The children inherit the colour, so they are repainted too.
  void Invalidate() override { Container().InvalidateAll(); }
  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Rect InnerBox() const override;
  int VertBarWidth() const override;
  int HorzBarHeight() const override;
  void ShowScrollBars(const backend::ScrollBarState& Horz,
                      const backend::ScrollBarState& Vert) override;

 protected:
  // Connects the window's scroll bars, size changes and colour to the control; derived views
  // call it once their window exists.
  void ConnectWindow();

 private:
  TScrollingWinControl& control_;
};

}  // namespace vcl::win32
