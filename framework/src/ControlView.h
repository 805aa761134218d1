#pragma once

class Fl_Widget;

namespace vcl {
class TControl;
}

namespace vcl::detail {

// The toolkit side of a control: its FLTK widget and how it is placed in its parent.
// Each control class has its own view (its private implementation).
class ControlView {
 public:
  explicit ControlView(TControl& Control) : control_(Control) {}
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  TControl& Control() const { return control_; }
  virtual Fl_Widget& Widget() = 0;

  // Containers: take a child's widget in, and give the window coordinates of the client
  // area's top-left corner, from which children's Left/Top count.
  virtual void AddChildWidget(Fl_Widget& Child);
  virtual void ChildOrigin(int& X, int& Y) const;

  // The control's bounds, visibility or parent changed: move the widget to match.
  virtual void Place();
  // The control gained or lost the keyboard focus.
  virtual void FocusChanged() {}

 private:
  TControl& control_;
};

}  // namespace vcl::detail
