#pragma once

#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"
#include "framework/backend/headless/NativeView.h"

namespace vcl {
class TControl;
}

namespace vcl::headless {

// A control's view with nothing to draw on: it keeps what it was told, for tests to read.
// Template over the interface it implements, so that each view has one line of bases.
template <class Interface>
class ControlView : public Interface, public backend::NativeView {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}

  backend::NativeView& Native() override { return *this; }
  void AttachChild(backend::ControlView&) override {}
  void DetachChild(backend::ControlView&) override {}
  backend::Point ChildOrigin() const override { return {}; }
  void Place() override { ++places; }
  void Invalidate() override { ++invalidations; }
  void Redraw() override { ++invalidations; }
  void TakeFocus() override;
  bool HasFocus() const override;

  TControl& Control() const { return control_; }
  int places = 0;
  int invalidations = 0;

 private:
  TControl& control_;
};

}  // namespace vcl::headless
