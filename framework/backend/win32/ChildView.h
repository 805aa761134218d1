#pragma once

#include "framework/backend/ControlView.h"

namespace vcl::win32 {

class ContainerWindow;

// A control's view as its container sees it: it moves into the container's window when its
// control gets a parent, and out again when the control leaves it.
class ChildView : public virtual backend::ControlView {
 public:
  // Null: the control has no parent now.
  virtual void AttachTo(ContainerWindow* Container) = 0;

  // Non-containers never get children.
  void AttachChild(backend::ControlView&) override {}
  void DetachChild(backend::ControlView&) override {}
  backend::Point ChildOrigin() const override { return {}; }
};

}  // namespace vcl::win32
