#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "backends/linux/SharedLibrary.h"

namespace vcl::x11 {

// libX11, opened when the X11 backend starts rather than linked: a Wayland session never maps
// it. The backend's sources include XlibCalls.h after Xlib's headers, so that each Xlib call
// goes through Get()'s pointers.
class Xlib {
 public:
  // The library with every pointer set, opened at the first call; throws std::runtime_error
  // naming the library when it cannot be opened or lacks a function.
  static const Xlib& Get();

#define IMAVIEW_SYMBOL(Name) decltype(&::Name) Name = nullptr;
#include "backends/x11/Xlib.symbols"
#undef IMAVIEW_SYMBOL

 private:
  Xlib();

  linuxui::SharedLibrary library_;
};

}  // namespace vcl::x11
