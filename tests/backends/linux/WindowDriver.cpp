// The Linux window driver: the Wayland part where the tests run on Wayland, else the X11 one.
#include "WindowDriver.h"

#include "WindowDriverParts.h"
#include "framework/drawn/ClassicLook.h"

namespace fwtest {

// Call is pasted whole behind wl:: or x11::, so it carries the function's name and its argument
// list, whose commas the inner parentheses keep together. Both branches are compiled, so a
// function added to one part needs a counterpart in the other with a compatible return type. The
// backend is asked for at each call, not remembered.
#define IMAVIEW_DRIVER_PART(Call) (wl::Installed() ? wl::Call : x11::Call)

void WindowDriver::Flush() {
  IMAVIEW_DRIVER_PART(Flush(form_));
}

void WindowDriver::Wait(std::chrono::milliseconds Time) {
  IMAVIEW_DRIVER_PART(Wait(form_, Time));
}

void WindowDriver::SendKey(vcl::TKey Key, vcl::TShiftState Shift) {
  IMAVIEW_DRIVER_PART(SendKey(form_, Key, Shift));
}

void WindowDriver::KeyDown(vcl::TKey Key) {
  IMAVIEW_DRIVER_PART(KeyDown(form_, Key));
}

void WindowDriver::KeyUp(vcl::TKey Key) {
  IMAVIEW_DRIVER_PART(KeyUp(form_, Key));
}

void WindowDriver::Click(int X, int Y) {
  Press(X, Y);
  Release(X, Y);
}

void WindowDriver::Press(int X, int Y, int Button) {
  IMAVIEW_DRIVER_PART(Press(form_, X, Y, Button));
}

void WindowDriver::MoveTo(int X, int Y) {
  IMAVIEW_DRIVER_PART(MoveTo(form_, X, Y));
}

void WindowDriver::Release(int X, int Y, int Button) {
  IMAVIEW_DRIVER_PART(Release(form_, X, Y, Button));
}

int WindowDriver::HoldKey(vcl::TKey Key, std::chrono::milliseconds Time) {
  return IMAVIEW_DRIVER_PART(HoldKey(form_, Key, Time));
}

std::vector<COLORREF> WindowDriver::Screen(int X, int Y, int W, int H) {
  return IMAVIEW_DRIVER_PART(Screen(form_, X, Y, W, H));
}

// ToRgb's red is in the high byte and COLORREF's in the low one, so the outer bytes swap and green
// stays: 0x123456 becomes 0x563412.
COLORREF WindowDriver::Shown(vcl::TColor Colour) {
  const vcl::backend::Rgb rgb = vcl::drawn::ToRgb(Colour);
  return (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
}

}  // namespace fwtest
