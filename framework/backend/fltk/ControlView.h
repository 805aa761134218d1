#pragma once

#include "framework/backend/ControlView.h"
#include "framework/backend/fltk/NativeView.h"

namespace vcl {
class TControl;
}

namespace vcl::fltk {

// The FLTK side of a control: its widget and how it sits in its parent.
// Each control class has its own view (its private implementation).
class ControlView : public virtual backend::ControlView, public backend::NativeView {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}

  TControl& Control() const { return control_; }
  backend::NativeView& Native() override { return *this; }

  // Containers take their children's widgets in; the others have none.
  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override;

  void Place() override;
  void Invalidate() override;
  void Redraw() override;
  void TakeFocus() override;
  bool HasFocus() const override;

 private:
  TControl& control_;
};

}  // namespace vcl::fltk
