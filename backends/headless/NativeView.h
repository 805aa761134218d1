#pragma once

namespace vcl::backend {

// A headless container needs nothing of its children's views.
class NativeView {};

}  // namespace vcl::backend
