#pragma once

class Fl_Widget;

namespace vcl {
class TControl;
}

namespace vcl::detail {

// The toolkit side of a control: its FLTK widget and how it sits in its parent.
// Each control class has its own view (its private implementation).
class ControlView {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  TControl& Control() const { return control_; }
  virtual Fl_Widget& Widget() = 0;

  // Containers take their children's widgets in and give the window coordinates of the
  // client area's top-left corner, from which the children's Left/Top count.
  virtual void AddChildWidget(Fl_Widget& Child);
  virtual void RemoveChildWidget(Fl_Widget& Child);
  virtual void ChildOrigin(int& X, int& Y) const;

  // The control's bounds, visibility or parent changed: move the widget to match.
  virtual void Place();
  // Repaints the control's area, erasing it to the parent's background first.
  virtual void Invalidate();
  // The control's widget took the keyboard focus: tell the form.
  void NotifyFocus();

 private:
  TControl& control_;
};

}  // namespace vcl::detail
