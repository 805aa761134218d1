/*
 * Creates scroll box windows from one shared window class.
 */
#include "backends/win32/ScrollBoxWindow.h"

namespace vcl::win32 {
namespace {

const WindowClass& ScrollBoxClass() {
  // Registered when the first scroll box is made and reused by later ones, since registering the
  // same name twice fails.
  static const WindowClass windowClass(L"imaview.ScrollBox", &Window::Procedure, nullptr,
                                       CS_DBLCLKS);
  return windowClass;
}

}  // namespace

ScrollBoxWindow::ScrollBoxWindow(HWND Parent) {
  Create(ScrollBoxClass(), WS_EX_CLIENTEDGE,
         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, RECT{}, Parent, L"");
}

}  // namespace vcl::win32
