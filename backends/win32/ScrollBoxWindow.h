#pragma once

#include "backends/win32/ContainerWindow.h"

namespace vcl::win32 {

// A scroll box: a child window with the sunken client edge and its own scroll bars. Not a
// tab stop; the wheel and the keyboard do not scroll it. Its view places it.
class ScrollBoxWindow : public ContainerWindow {
 public:
  explicit ScrollBoxWindow(HWND Parent);
};

}  // namespace vcl::win32
