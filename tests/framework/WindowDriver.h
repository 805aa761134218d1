#pragma once

#include <chrono>
#include <vector>

#include "framework/TColor.h"
#include "framework/TKey.h"
#include "framework/Windows.h"

namespace vcl {
class TForm;
}

namespace fwtest {

// Drives a shown form's window as a user would, for the window suite and the tests and
// benchmarks above the framework: keys through the backend's event entry, the mouse and a held
// key through the window system's own input, and the pixels the screen holds. Each backend's
// tests provide it.
class WindowDriver {
 public:
  explicit WindowDriver(const vcl::TForm& Form) : form_(Form) {}

  // Handles what is pending and lets every repaint reach the screen.
  void Flush();
  // Waits up to Time for events and handles them.
  void Wait(std::chrono::milliseconds Time);

  // One key press and release, handled but not yet flushed to the screen.
  void SendKey(vcl::TKey Key, vcl::TShiftState Shift = {});
  // Half a stroke each, as the window system delivers a key held down.
  void KeyDown(vcl::TKey Key);
  void KeyUp(vcl::TKey Key);
  // The mouse's buttons.
  static constexpr int LeftButton = 1;
  static constexpr int RightButton = 3;
  // A real mouse click at client coordinates; it arrives with the next events handled.
  void Click(int X, int Y);
  // A button's real press, the pointer's move with it held, and its release, at client
  // coordinates; each arrives with the next events handled.
  void Press(int X, int Y, int Button = LeftButton);
  void MoveTo(int X, int Y);
  void Release(int X, int Y, int Button = LeftButton);
  // Holds Key on the real keyboard for Time, with the auto-repeat on, then releases it and
  // handles what follows. Returns how many presses the window system delivered.
  int HoldKey(vcl::TKey Key, std::chrono::milliseconds Time);

  // What the window shows at client coordinates, as colour values.
  std::vector<COLORREF> Screen(int X, int Y, int W, int H);
  COLORREF ScreenAt(int X, int Y) { return Screen(X, Y, 1, 1).front(); }
  // The colour value the platform shows for a framework colour (system colours resolved).
  static COLORREF Shown(vcl::TColor Colour);

 private:
  const vcl::TForm& form_;
};

}  // namespace fwtest
