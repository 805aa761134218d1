#pragma once

#include "backends/win32/ApplicationWindow.h"

namespace vcl::win32 {

// The windows the whole program shares: the application window that owns the forms and a
// hidden window that holds child windows while their controls have no parent.
class ApplicationHost {
 public:
  static ApplicationWindow& Window();
  static HWND Parking();
};

}  // namespace vcl::win32
