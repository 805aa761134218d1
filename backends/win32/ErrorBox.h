#pragma once

#include <string>

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// The platform's message box with the stop icon and one OK button, owned by the application
// window, the thread's other windows disabled while it is up.
class ErrorBox {
 public:
  // Returns once the user has closed the box. Raises std::runtime_error when the system cannot
  // make the box (out of memory or window handles), so the failure is not silent.
  static void Show(HWND Owner, const std::string& Caption, const std::string& Text);
};

}  // namespace vcl::win32
