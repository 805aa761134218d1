/*
 * Builds a scroll box's window under the parking window, then registers its handle with the native
 * view and connects scrolling, resizing, colour and focus to the box.
 */
#include "backends/win32/ScrollBoxView.h"

#include "backends/win32/ApplicationHost.h"
#include "framework/TScrollBox.h"
#include "framework/backend/CoreEvents.h"

namespace vcl::win32 {

ScrollBoxView::ScrollBoxView(TScrollBox& Box) : ScrollingView(Box), box_(Box) {
  window_ = std::make_unique<ScrollBoxWindow>(ApplicationHost::Parking());
  Native().SetWindow(window_->Handle());
  ConnectWindow();
  window_->SetFocusHandler([this] { backend::CoreEvents::FocusReceived(box_); });
}

}  // namespace vcl::win32
