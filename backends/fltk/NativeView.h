#pragma once

class Fl_Widget;

namespace vcl::backend {

// A view of this backend, as the container that takes it in sees it: its widget.
class NativeView {
 public:
  NativeView() = default;
  explicit NativeView(Fl_Widget& Widget) : widget_(&Widget) {}

  Fl_Widget& Widget() const { return *widget_; }

 private:
  Fl_Widget* widget_ = nullptr;
};

}  // namespace vcl::backend
