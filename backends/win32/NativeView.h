#pragma once

#include "backends/win32/Win32.h"
#include "framework/backend/ControlView.h"
#include "framework/backend/NativeView.h"

namespace vcl::win32 {

class ContainerWindow;
class WindowlessChild;

// A view of this backend, as the container that takes it in sees it. A child window moves into
// the container's window when its control gets a parent, and is parked again when the control
// leaves it; a control without a window is painted by the container it is in. A form's window
// goes into no container, so it sets neither.
class NativeView final : public backend::NativeView {
 public:
  // This backend's side of a view: every view of the program is one of its own.
  static NativeView& Of(backend::ControlView& View) {
    return static_cast<NativeView&>(View.Native());
  }

  // The view sets one of these once its window (or its painter) exists.
  void SetWindow(HWND Window) { window_ = Window; }
  void SetWindowless(const WindowlessChild& Child) { windowless_ = &Child; }

  // Null: the control has no parent now.
  void AttachTo(ContainerWindow* Container);
  // The container it is in, or null.
  ContainerWindow* Container() const { return container_; }

 private:
  HWND window_ = nullptr;
  const WindowlessChild* windowless_ = nullptr;
  ContainerWindow* container_ = nullptr;
};

}  // namespace vcl::win32
