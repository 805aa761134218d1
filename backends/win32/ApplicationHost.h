#pragma once

#include "backends/win32/ApplicationWindow.h"
#include "backends/win32/ContainerWindow.h"

namespace vcl::win32 {

class FormView;

// The windows the whole program shares: the application window that owns the forms and a
// hidden window that holds child windows while their controls have no parent.
class ApplicationHost {
 public:
  static ApplicationWindow& Window();
  static HWND Parking();

  // The forms on screen, for the loop's question whether any window is shown.
  static void FormShown(const FormView& Form, bool Shown);
  static bool AnyFormShown();

  // Hands errors from window procedures to the application, and keys to the forms.
  static void Install();
};

}  // namespace vcl::win32
