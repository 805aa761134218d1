#include "backends/win32/ApplicationWindow.h"

namespace vcl::win32 {
namespace {

const WindowClass& ApplicationClass() {
  static const WindowClass windowClass(L"imaview.Application", &Window::Procedure, ProgramIcon());
  return windowClass;
}

}  // namespace

ApplicationWindow::ApplicationWindow() {
  // Zero-size in the middle of the screen: nothing of it shows but its task bar button.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  Create(ApplicationClass(), 0,
         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, RECT{x, y, x, y},
         nullptr, L"");
}

void ApplicationWindow::ShowMain(HWND Form, ShowState State) {
  mainForm_ = Form;
  if (!firstShowDone_) {
    // The first ShowWindow of a process may be replaced by the launch state; this one
    // changes nothing, so whatever the system does with it, the calls below decide.
    ShowWindow(Handle(), SW_HIDE);
    firstShowDone_ = true;
  }
  switch (State) {
    case ShowState::Normal:
      ShowWindow(Handle(), SW_SHOWNOACTIVATE);
      ShowWindow(Form, SW_SHOWNORMAL);
      break;
    case ShowState::Maximized:
      ShowWindow(Handle(), SW_SHOWNOACTIVATE);
      ShowWindow(Form, SW_SHOWMAXIMIZED);
      break;
    case ShowState::MinimizedNoActivate:
      // The form is shown in its normal place and goes with its owner's minimising.
      ShowWindow(Form, SW_SHOWNOACTIVATE);
      ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
      ShowOwnedPopups(Handle(), FALSE);
      break;
  }
}

void ApplicationWindow::Minimize() {
  ShowWindow(Handle(), SW_MINIMIZE);
  // Its forms go with it, to come back when it is restored.
  ShowOwnedPopups(Handle(), FALSE);
}

void ApplicationWindow::Restore() {
  ShowWindow(Handle(), SW_RESTORE);
  // The forms that minimising hid come back with their owner.
  ShowOwnedPopups(Handle(), TRUE);
  ActivateMainForm();
}

void ApplicationWindow::ActivateMainForm() {
  if (mainForm_ != nullptr && IsWindowVisible(mainForm_) && IsWindowEnabled(mainForm_)) {
    SetActiveWindow(mainForm_);
  }
}

LRESULT ApplicationWindow::Message(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SYSCOMMAND:
      if ((WParam & 0xFFF0) == SC_MINIMIZE) {
        Minimize();
        return 0;
      }
      if ((WParam & 0xFFF0) == SC_RESTORE && IsIconic(Handle())) {
        Restore();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      // The zero-size window takes no input itself: the main form does.
      if (LOWORD(WParam) != WA_INACTIVE && HIWORD(WParam) == 0) ActivateMainForm();
      return 0;
    case WM_CLOSE:
      if (mainForm_ != nullptr) PostMessageW(mainForm_, WM_CLOSE, 0, 0);
      return 0;
    case WM_TIMER:
      if (onTimer_) onTimer_(WParam);
      return 0;
    default:
      break;
  }
  return Window::Message(Msg, WParam, LParam);
}

}  // namespace vcl::win32
