#pragma once

#include <windows.h>

namespace winbench {

// The least a Win32 program does for the click, in a window of its own: on the release of
// Space it opens, reads and closes 1.ima, makes a fresh memory DC with a screen-compatible
// 256 x 256 bitmap, sets each pixel with one GDI SetPixel call, copies the bitmap to the window
// with one BitBlt and frees all of it again. Only the window is kept between presses.
class ClickFloor {
 public:
  // A window whose client area's top-left corner is at (X, Y) on the screen.
  ClickFloor(int X, int Y);
  ~ClickFloor();
  ClickFloor(const ClickFloor&) = delete;
  ClickFloor& operator=(const ClickFloor&) = delete;

  HWND Handle() const { return handle_; }
  // Presses handled so far, and whether any of them failed to show the picture.
  int Presses() const { return presses_; }
  bool Failed() const { return failed_; }

 private:
  static LRESULT CALLBACK Procedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  bool Show();

  HWND handle_ = nullptr;
  int presses_ = 0;
  bool failed_ = false;
};

}  // namespace winbench
