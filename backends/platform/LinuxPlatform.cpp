#include "backends/PickBackend.h"
#include "backends/x11/Backend.h"

namespace vcl::backend {

std::unique_ptr<Backend> PickBackend() {
  return std::make_unique<x11::Backend>();
}

}  // namespace vcl::backend
