#include "backends/wayland/WaylandCursor.h"

namespace vcl::wayland {

WaylandCursor::WaylandCursor() : library_("libwayland-cursor.so.0") {
#define IMAVIEW_SYMBOL(Name) library_.Bind(Name, #Name);
#include "backends/wayland/WaylandCursor.symbols"
#undef IMAVIEW_SYMBOL
}

const WaylandCursor& WaylandCursor::Get() {
  // A failed opening throws and is tried again at the next call.
  static const WaylandCursor library;
  return library;
}

}  // namespace vcl::wayland
