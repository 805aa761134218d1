#pragma once

#include "framework/backend/ControlView.h"

class Fl_Widget;

namespace vcl {
class TControl;
}

namespace vcl::detail {

// The FLTK side of a control: its widget and how it sits in its parent.
// Each control class has its own view (its private implementation).
class ControlView : public virtual backend::ControlView {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}

  TControl& Control() const { return control_; }
  virtual Fl_Widget& Widget() const = 0;

  // Containers take their children's widgets in; the others have none.
  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override;

  void Place() override;
  void Invalidate() override;
  void Redraw() override;
  void TakeFocus() override;
  bool HasFocus() const override;

  // The control's widget took or lost the keyboard focus: tell the control.
  void NotifyFocus();
  void NotifyFocusLost();

  // The widget of a view of this backend.
  static Fl_Widget& WidgetOf(backend::ControlView& View);

 private:
  TControl& control_;
};

}  // namespace vcl::detail
