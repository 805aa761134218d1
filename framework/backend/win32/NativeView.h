#pragma once

namespace vcl::win32 {
class ContainerWindow;
}

namespace vcl::backend {

// A view of this backend, as the container that takes it in sees it: it moves into the
// container's window when its control gets a parent, and out again when the control leaves it.
class NativeView {
 public:
  // Null: the control has no parent now.
  virtual void AttachTo(win32::ContainerWindow* Container) = 0;

 protected:
  NativeView() = default;
  ~NativeView() = default;
};

}  // namespace vcl::backend
