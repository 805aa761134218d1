#include "backends/PickBackend.h"
#include "backends/fltk/Backend.h"

namespace vcl::backend {

std::unique_ptr<Backend> PickBackend() {
  return std::make_unique<fltk::Backend>();
}

}  // namespace vcl::backend
