#pragma once

#include <X11/Xlib-xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
// XCB's XKB header names a field "explicit", a C++ keyword.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#ifdef __clang__
#pragma clang diagnostic pop
#endif

#include "backends/linux/SharedLibrary.h"

namespace vcl::linuxui {

// The libraries that read the X server's keyboard, opened at the first key rather than linked:
// libxkbcommon-x11 with libxcb-xkb, and the XCB side of Xlib's connection. X11Keyboard.cpp
// includes X11KeyboardLibrariesCalls.h after their headers, so its calls go through Get().
class X11KeyboardLibraries {
 public:
  // The libraries with every pointer set, opened at the first call; throws std::runtime_error
  // naming the library that cannot be opened or lacks a function.
  static const X11KeyboardLibraries& Get();

#define IMAVIEW_SYMBOL(Library, Name) decltype(&::Name) Name = nullptr;
#include "backends/linux/X11KeyboardLibraries.symbols"
#undef IMAVIEW_SYMBOL

 private:
  X11KeyboardLibraries();

  SharedLibrary x11Xcb_{"libX11-xcb.so.1"};
  SharedLibrary xcb_{"libxcb.so.1"};
  SharedLibrary xcbXkb_{"libxcb-xkb.so.1"};
  SharedLibrary xkbcommonX11_{"libxkbcommon-x11.so.0"};
};

}  // namespace vcl::linuxui
