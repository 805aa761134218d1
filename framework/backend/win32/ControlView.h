#pragma once

#include "framework/backend/ControlView.h"
#include "framework/backend/win32/NativeView.h"

namespace vcl::win32 {

// The view of a control that sits in a container.
class ControlView : public virtual backend::ControlView, public backend::NativeView {
 public:
  backend::NativeView& Native() override { return *this; }

  // Non-containers never get children.
  void AttachChild(backend::ControlView&) override {}
  void DetachChild(backend::ControlView&) override {}
  backend::Point ChildOrigin() const override { return {}; }
};

}  // namespace vcl::win32
