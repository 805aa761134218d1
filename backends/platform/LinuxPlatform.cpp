#include <cstdio>
#include <cstdlib>

#include "backends/PickBackend.h"
#include "backends/wayland/Backend.h"
#include "backends/x11/Backend.h"

namespace vcl::backend {

namespace {

bool Set(const char* Variable) {
  const char* value = std::getenv(Variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

// Wayland where WAYLAND_DISPLAY names a compositor that answers, X11 otherwise: a user who
// wants X11 unsets WAYLAND_DISPLAY.
std::unique_ptr<Backend> PickBackend() {
  if (auto wayland = wayland::Backend::Connect()) return wayland;
  if (Set("WAYLAND_DISPLAY")) {
    if (!Set("DISPLAY")) {
      std::fprintf(stderr,
                   "imaview: cannot open display: no Wayland compositor at %s, no DISPLAY\n",
                   std::getenv("WAYLAND_DISPLAY"));
      std::exit(1);
    }
    std::fprintf(stderr, "imaview: no Wayland compositor at %s, trying X11\n",
                 std::getenv("WAYLAND_DISPLAY"));
  }
  return std::make_unique<x11::Backend>();
}

}  // namespace vcl::backend
