#pragma once

// Through Handles.h: libdecor's header includes libwayland's, whose requests must go through
// WaylandClient.
#include "backends/wayland/Handles.h"

#include <libdecor.h>

#include "backends/linux/SharedLibrary.h"

namespace vcl::wayland {

// libdecor, opened only where the compositor draws no frames, rather than linked.
// LibdecorToplevel.cpp includes LibdecorLibraryCalls.h after libdecor's header, so its calls go
// through Get().
class LibdecorLibrary {
 public:
  // The library with every pointer set, opened at the first call; throws std::runtime_error
  // naming the library when it cannot be opened or lacks a function.
  static const LibdecorLibrary& Get();

#define IMAVIEW_SYMBOL(Name) decltype(&::Name) Name = nullptr;
#include "backends/wayland/LibdecorLibrary.symbols"
#undef IMAVIEW_SYMBOL

 private:
  LibdecorLibrary();

  linuxui::SharedLibrary library_;
};

}  // namespace vcl::wayland
