#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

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
// wants X11 unsets WAYLAND_DISPLAY. Without libwayland-client there is no compositor to speak to.
std::unique_ptr<Backend> PickBackend() {
  std::string why;
  try {
    if (auto wayland = wayland::Backend::Connect()) return wayland;
  } catch (const std::runtime_error& Error) {
    why = std::string(" (") + Error.what() + ")";
  }
  if (Set("WAYLAND_DISPLAY")) {
    if (!Set("DISPLAY")) {
      std::fprintf(stderr,
                   "imaview: cannot open display: no Wayland compositor at %s%s, no DISPLAY\n",
                   std::getenv("WAYLAND_DISPLAY"), why.c_str());
      std::exit(1);
    }
    std::fprintf(stderr, "imaview: no Wayland compositor at %s%s, trying X11\n",
                 std::getenv("WAYLAND_DISPLAY"), why.c_str());
  }
  return std::make_unique<x11::Backend>();
}

}  // namespace vcl::backend
