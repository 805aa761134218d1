#pragma once

#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"
#include "backends/headless/NativeView.h"

namespace vcl {
class TControl;
}

namespace vcl::headless {

// A control's view with nothing to draw on: placing and painting do nothing; the focus is
// recorded.
// Template over the interface it implements, which is its one base.
template <class Interface>
class ControlView : public Interface {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}

  backend::NativeView& Native() override { return native_; }
  void AttachChild(backend::ControlView&) override {}
  void DetachChild(backend::ControlView&) override {}
  backend::Point ChildOrigin() const override { return {}; }
  void Place() override {}
  void Invalidate() override {}
  void Redraw() override {}
  void TakeFocus() override;
  bool HasFocus() const override;

  TControl& Control() const { return control_; }

 private:
  TControl& control_;
  backend::NativeView native_;
};

}  // namespace vcl::headless
