/*
 * Makes Win32 the backend a Windows build runs on, unconditionally.
 */
#include "backends/PickBackend.h"
#include "backends/win32/Backend.h"

namespace vcl::backend {

std::unique_ptr<Backend> PickBackend() {
  return std::make_unique<win32::Backend>();
}

}  // namespace vcl::backend
