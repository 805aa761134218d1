#pragma once

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// One registered window class of this module, unregistered again when it goes.
class WindowClass {
 public:
  WindowClass(const wchar_t* Name, WNDPROC Procedure, HICON Icon, UINT Style = 0);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

  const wchar_t* Name() const { return name_; }

 private:
  const wchar_t* name_;
};

// The program's icon: MAINICON from the resources, else the system's application icon.
HICON ProgramIcon();

}  // namespace vcl::win32
