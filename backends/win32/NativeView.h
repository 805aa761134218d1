#pragma once

#include "backends/win32/Win32.h"

namespace vcl::win32 {
class ContainerWindow;
class WindowlessChild;
}  // namespace vcl::win32

namespace vcl::backend {

// A view of this backend, as the container that takes it in sees it. A child window moves into
// the container's window when its control gets a parent, and is parked again when the control
// leaves it; a control without a window is painted by the container it is in. A form's window
// goes into no container, so it sets neither.
class NativeView {
 public:
  NativeView() = default;
  NativeView(const NativeView&) = delete;
  NativeView& operator=(const NativeView&) = delete;

  // The view sets one of these once its window (or its painter) exists.
  void SetWindow(HWND Window) { window_ = Window; }
  void SetWindowless(const win32::WindowlessChild& Child) { windowless_ = &Child; }

  // Null: the control has no parent now.
  void AttachTo(win32::ContainerWindow* Container);
  // The container it is in, or null.
  win32::ContainerWindow* Container() const { return container_; }

 private:
  HWND window_ = nullptr;
  const win32::WindowlessChild* windowless_ = nullptr;
  win32::ContainerWindow* container_ = nullptr;
};

}  // namespace vcl::backend
