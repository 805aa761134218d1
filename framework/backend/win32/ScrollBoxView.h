#pragma once

#include <memory>

#include "framework/backend/win32/ScrollBoxWindow.h"
#include "framework/backend/win32/ScrollingView.h"
#include "framework/backend/win32/WindowedControlView.h"

namespace vcl {
class TScrollBox;
}

namespace vcl::win32 {

// A scroll box's view: its child window with the client edge and its own scroll bars.
class ScrollBoxView : public ScrollingView, public WindowedControlView {
 public:
  explicit ScrollBoxView(TScrollBox& Box);

  HWND Handle() const override { return window_->Handle(); }
  ContainerWindow& Container() const override { return *window_; }

  // A container's children come and go through the container's own rules.
  void AttachChild(backend::ControlView& Child) override { ScrollingView::AttachChild(Child); }
  void DetachChild(backend::ControlView& Child) override { ScrollingView::DetachChild(Child); }
  backend::Point ChildOrigin() const override { return {}; }
  void Redraw() override { ScrollingView::Redraw(); }

 private:
  TScrollBox& box_;
  std::unique_ptr<ScrollBoxWindow> window_;
};

}  // namespace vcl::win32
