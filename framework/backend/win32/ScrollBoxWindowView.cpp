#include "framework/backend/win32/ScrollBoxWindowView.h"

#include "framework/TScrollBox.h"
#include "framework/backend/win32/ApplicationHost.h"

namespace vcl::win32 {

ScrollBoxWindowView::ScrollBoxWindowView(TScrollBox& Box)
    : ScrollingContainer(Box), WindowedChildView(Box), box_(Box) {
  window_ = std::make_unique<ScrollBoxWindow>(ApplicationHost::Parking(), RECT{});
  ConnectWindow();
  window_->SetFocusHandler([this] { box_.FocusReceived(); });
}

TControlScrollBar& ScrollBoxWindowView::Horz() const {
  return box_.HorzScrollBar();
}

TControlScrollBar& ScrollBoxWindowView::Vert() const {
  return box_.VertScrollBar();
}

}  // namespace vcl::win32
