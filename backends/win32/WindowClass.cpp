/*
 * Registers a window class for as long as its object lives, and finds the program's icon.
 */
#include "backends/win32/WindowClass.h"

#include "runtime/Exception.h"

namespace vcl::win32 {

WindowClass::WindowClass(const wchar_t* Name, WNDPROC Procedure, HICON Icon, UINT Style)
    : name_(Name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  info.style = Style;
  info.lpfnWndProc = Procedure;
  info.hInstance = GetModuleHandleW(nullptr);
  info.hIcon = Icon;
  info.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  info.hbrBackground = nullptr;  // each window erases its own background
  info.lpszClassName = Name;
  if (RegisterClassExW(&info) == 0) throw runtime::Exception("Failed to register window class");
}

WindowClass::~WindowClass() {
  // Unregistering fails while a window of the class still exists, so the windows have to go first.
  UnregisterClassW(name_, GetModuleHandleW(nullptr));
}

HICON ProgramIcon() {
  // Looked up on the first call and reused; icons from LoadIconW are shared and need no
  // destroying.
  static const HICON icon = [] {
    HICON own = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    return own != nullptr ? own : LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  }();
  return icon;
}

}  // namespace vcl::win32
