/*
 * Builds a scroll box's window under the parking window with an empty rectangle, then routes its
 * scrolling, resizing and focus to the control.
 */
#include "framework/backend/win32/ScrollBoxWindowView.h"

#include "framework/TScrollBox.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/win32/ApplicationHost.h"

namespace vcl::win32 {

ScrollBoxWindowView::ScrollBoxWindowView(TScrollBox& Box)
    : ScrollingContainer(Box), WindowedChildView(Box), box_(Box) {
  window_ = std::make_unique<ScrollBoxWindow>(ApplicationHost::Parking(), RECT{});
  ConnectWindow();
  window_->SetFocusHandler([this] { backend::CoreEvents::FocusReceived(box_); });
}

}  // namespace vcl::win32
