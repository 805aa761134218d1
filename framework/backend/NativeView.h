#pragma once

namespace vcl::backend {

// A backend's own side of a view, as a container that takes the view in needs it: a widget, a
// child window, a node the core draws. Each backend derives its own from this, and its
// containers reach a child's through ControlView::Native: every view of a program comes from
// the one backend it runs on.
class NativeView {
 public:
  NativeView() = default;
  virtual ~NativeView() = default;
  NativeView(const NativeView&) = delete;
  NativeView& operator=(const NativeView&) = delete;
};

}  // namespace vcl::backend
