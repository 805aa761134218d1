#include "backends/win32/FormWindow.h"

namespace vcl::win32 {
namespace {

const WindowClass& FormClass() {
  static const WindowClass windowClass(L"imaview.Form", &Window::Procedure, ProgramIcon(),
                                       CS_DBLCLKS);
  return windowClass;
}

constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                            WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

}  // namespace

FormWindow::FormWindow(HWND Owner, const RECT& Outer, const std::wstring& Caption) {
  placing_ = true;
  Create(FormClass(), WS_EX_WINDOWEDGE, FormStyle, Outer, Owner, Caption);
  placing_ = false;
}

void FormWindow::SetCaption(const std::wstring& Caption) {
  SetWindowTextW(Handle(), Caption.c_str());
}

void FormWindow::Place(const RECT& Outer) {
  placing_ = true;
  SetWindowPos(Handle(), nullptr, Outer.left, Outer.top, Outer.right - Outer.left,
               Outer.bottom - Outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  placing_ = false;
}

void FormWindow::Hide() {
  ShowWindow(Handle(), SW_HIDE);
}

bool FormWindow::Shown() const {
  return IsWindowVisible(Handle()) != FALSE;
}

LRESULT FormWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ACTIVATE:
      // The framework puts the focus on its active control, not on the frame.
      if (LOWORD(WParam) != WA_INACTIVE && HIWORD(WParam) == 0 && onActivate_) {
        onActivate_();
        return 0;
      }
      break;
    case WM_CLOSE:
      if (onClose_) onClose_();
      return 0;
    case WM_SYSCOMMAND:
      // Minimising the form minimises the application, whose button is on the task bar.
      if ((WParam & 0xFFF0) == SC_MINIMIZE) {
        if (const HWND owner = GetWindow(Handle(), GW_OWNER)) {
          SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          return 0;
        }
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = ContainerWindow::Message(Msg, WParam, LParam);
      const auto* position = reinterpret_cast<const WINDOWPOS*>(LParam);
      const bool changed =
          (position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
      if (!placing_ && changed && !IsIconic(Handle()) && onBounds_) onBounds_(OuterRect());
      return result;
    }
    default:
      break;
  }
  return ContainerWindow::Message(Msg, WParam, LParam);
}

}  // namespace vcl::win32
