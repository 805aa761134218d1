#pragma once

class Fl_Widget;

namespace vcl::backend {

// A view of this backend, as the container that takes it in sees it: its widget.
class NativeView {
 public:
  virtual Fl_Widget& Widget() const = 0;

 protected:
  NativeView() = default;
  ~NativeView() = default;
};

}  // namespace vcl::backend
