#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/backend/win32/Win32.h"

namespace vcl::win32 {

// What a message box on screen holds, read back from its controls.
struct ShownBox {
  std::string Caption;
  std::string Text;
  std::vector<std::string> Buttons;
  bool StopIcon = false;
  bool Modal = false;  // its owner and the thread's other windows were disabled
};

// The platform's message box with the stop icon and one OK button, owned by the application
// window, the thread's other windows disabled while it is up.
class ErrorBox {
 public:
  using Watcher = std::function<void(const ShownBox&)>;

  // Returns once the user has closed the box.
  static void Show(HWND Owner, const std::string& Caption, const std::string& Text);

  // Called with each box once it waits for the user; returns the previous watcher.
  static Watcher SetWatcher(Watcher OnShown);
  // Presses OK on the box shown now; false when none is.
  static bool PressOK();
  // The message box this thread shows now, or null.
  static HWND ShownWindow();

  // Reads a box's caption, text, icon and buttons.
  static ShownBox Describe(HWND Box);
};

}  // namespace vcl::win32
