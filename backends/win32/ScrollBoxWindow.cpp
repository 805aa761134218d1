#include "backends/win32/ScrollBoxWindow.h"

namespace vcl::win32 {
namespace {

const WindowClass& ScrollBoxClass() {
  static const WindowClass windowClass(L"imaview.ScrollBox", &Window::Procedure, nullptr,
                                       CS_DBLCLKS);
  return windowClass;
}

}  // namespace

ScrollBoxWindow::ScrollBoxWindow(HWND Parent, const RECT& Bounds) {
  Create(ScrollBoxClass(), WS_EX_CLIENTEDGE,
         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, Bounds, Parent, L"");
}

void ScrollBoxWindow::Place(const RECT& Bounds) {
  SetWindowPos(Handle(), nullptr, Bounds.left, Bounds.top, Bounds.right - Bounds.left,
               Bounds.bottom - Bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vcl::win32
