#pragma once

#include "backends/win32/ContainerWindow.h"

namespace vcl::win32 {

// A scroll box: a child window with the sunken client edge and its own scroll bars. Not a
// tab stop; the wheel and the keyboard do not scroll it.
class ScrollBoxWindow : public ContainerWindow {
 public:
  // Bounds is the outer rectangle in the parent's client coordinates.
  ScrollBoxWindow(HWND Parent, const RECT& Bounds);

  void Place(const RECT& Bounds);
};

}  // namespace vcl::win32
