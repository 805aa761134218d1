#pragma once

namespace vcl::backend {

// A headless container needs nothing of its children's views.
class NativeView {
 protected:
  NativeView() = default;
  ~NativeView() = default;
};

}  // namespace vcl::backend
