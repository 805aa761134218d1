#pragma once

#include <string>

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// The platform's message box with the stop icon and one OK button, over its owner: a form,
// or the application window when no form is shown. The core keeps the forms from taking input
// meanwhile; the application window, which is the backend's own, takes none either.
class ErrorBox {
 public:
  // Returns once the user has closed the box. Raises std::runtime_error when the system cannot
  // make the box (out of memory or window handles), so the failure is not silent.
  static void Show(HWND Owner, const std::string& Caption, const std::string& Text);
};

}  // namespace vcl::win32
