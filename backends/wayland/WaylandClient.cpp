#include "backends/wayland/WaylandClient.h"

namespace vcl::wayland {

WaylandClient::WaylandClient() : library_("libwayland-client.so.0") {
#define IMAVIEW_SYMBOL(Name) library_.Bind(Name, #Name);
#include "backends/wayland/WaylandClient.symbols"
#undef IMAVIEW_SYMBOL
}

const WaylandClient& WaylandClient::Get() {
  // A failed opening throws and is tried again at the next call.
  static const WaylandClient library;
  return library;
}

}  // namespace vcl::wayland
