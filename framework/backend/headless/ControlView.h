#pragma once

#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"
#include "framework/backend/headless/NativeView.h"

namespace vcl {
class TControl;
}

namespace vcl::headless {

// A control's view with nothing to draw on: placing and painting do nothing; the focus is
// recorded.
// Template over the interface it implements, so that each view has one line of bases.
template <class Interface>
class ControlView : public Interface, public backend::NativeView {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}

  backend::NativeView& Native() override { return *this; }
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
};

}  // namespace vcl::headless
