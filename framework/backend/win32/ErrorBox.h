#pragma once

#include <string>

#include "framework/ErrorBoxWatch.h"
#include "framework/backend/win32/Win32.h"

namespace vcl::win32 {

// The platform's message box with the stop icon and one OK button, owned by the application
// window, the thread's other windows disabled while it is up.
class ErrorBox {
 public:
  using Watcher = TErrorBoxWatcher;

  // Returns once the user has closed the box.
  static void Show(HWND Owner, const std::string& Caption, const std::string& Text);

  // Called with each box once it waits for the user; returns the previous watcher.
  static Watcher SetWatcher(Watcher OnShown);
  // Presses OK on the box shown now; false when none is.
  static bool PressOK();
  // The message box this thread shows now, or null.
  static HWND ShownWindow();

  // Reads a box's caption, text, icon and buttons.
  static TShownErrorBox Describe(HWND Box);
};

}  // namespace vcl::win32
