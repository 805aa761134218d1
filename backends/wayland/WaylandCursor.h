#pragma once

#include <wayland-cursor.h>

#include "backends/linux/SharedLibrary.h"

namespace vcl::wayland {

// libwayland-cursor, opened when the pointer first enters a window rather than linked.
// Cursor.cpp includes WaylandCursorCalls.h after its header, so its calls go through Get().
class WaylandCursor {
 public:
  // The library with every pointer set, opened at the first call; throws std::runtime_error
  // naming the library when it cannot be opened or lacks a function.
  static const WaylandCursor& Get();

#define IMAVIEW_SYMBOL(Name) decltype(&::Name) Name = nullptr;
#include "backends/wayland/WaylandCursor.symbols"
#undef IMAVIEW_SYMBOL

 private:
  WaylandCursor();

  linuxui::SharedLibrary library_;
};

}  // namespace vcl::wayland
