#pragma once

#include "backends/win32/NativeView.h"
#include "framework/backend/ControlView.h"

namespace vcl::win32 {

// The view of a control that sits in a container, derived from the interface it implements.
template <class Interface>
class ControlView : public Interface {
 public:
  NativeView& Native() override { return native_; }

  // Non-containers never get children.
  void AttachChild(backend::ControlView&) override {}
  void DetachChild(backend::ControlView&) override {}
  backend::Point ChildOrigin() const override { return {}; }

 private:
  NativeView native_;
};

}  // namespace vcl::win32
