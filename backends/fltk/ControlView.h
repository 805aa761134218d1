#pragma once

#include "framework/backend/ControlView.h"
#include "backends/fltk/NativeView.h"

namespace vcl {
class TControl;
}

namespace vcl::fltk {

// The FLTK side of a control: its widget and how it sits in its parent.
// Each control class has its own view (its private implementation), derived from this over
// the interface it implements.
template <class Interface>
class ControlView : public Interface {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}

  TControl& Control() const { return control_; }
  backend::NativeView& Native() override { return native_; }
  Fl_Widget& Widget() const { return native_.Widget(); }

  // Containers take their children's widgets in; the others have none.
  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override;

  void Place() override;
  void Invalidate() override;
  void Redraw() override;
  void TakeFocus() override;
  bool HasFocus() const override;

 protected:
  // Derived views call this once their widget exists; it lives as long as the view.
  void SetWidget(Fl_Widget& Widget) { native_ = backend::NativeView(Widget); }

 private:
  TControl& control_;
  backend::NativeView native_;
};

}  // namespace vcl::fltk
