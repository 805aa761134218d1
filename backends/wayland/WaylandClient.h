#pragma once

#include <wayland-client-core.h>

#include "backends/linux/SharedLibrary.h"

namespace vcl::wayland {

// libwayland-client, opened when the Wayland backend is tried rather than linked: an X11 session
// never maps it. Handles.h includes WaylandClientCalls.h between libwayland's core header and
// the protocol headers, so that the backend's calls and the protocols' inline requests go
// through Get()'s pointers. The interfaces (wl_surface_interface ...) are the program's own,
// generated from wayland.xml: libwayland matches interfaces by name.
class WaylandClient {
 public:
  // The library with every pointer set, opened at the first call; throws std::runtime_error
  // naming the library when it cannot be opened or lacks a function.
  static const WaylandClient& Get();

#define IMAVIEW_SYMBOL(Name) decltype(&::Name) Name = nullptr;
#include "backends/wayland/WaylandClient.symbols"
#undef IMAVIEW_SYMBOL

 private:
  WaylandClient();

  linuxui::SharedLibrary library_;
};

}  // namespace vcl::wayland
