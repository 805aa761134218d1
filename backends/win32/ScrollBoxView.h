#pragma once

#include <memory>

#include "backends/win32/ScrollBoxWindow.h"
#include "backends/win32/ScrollingView.h"

namespace vcl {
class TScrollBox;
}

namespace vcl::win32 {

// A scroll box's view: its child window with the client edge and its own scroll bars.
class ScrollBoxView : public ScrollingView<backend::ScrollingView> {
 public:
  explicit ScrollBoxView(TScrollBox& Box);

  ContainerWindow& Container() const override { return *window_; }

 private:
  TScrollBox& box_;
  std::unique_ptr<ScrollBoxWindow> window_;
};

}  // namespace vcl::win32
