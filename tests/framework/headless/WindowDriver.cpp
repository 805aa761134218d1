// The window driver on the headless backend: the tests' input goes straight to the form's
// memory window, the clock moves when a test waits, and the screen is the window's pixels.
#include "WindowDriver.h"

#include <stdexcept>

#include "HeadlessScope.h"
#include "framework/DisplayPixel.h"
#include "framework/drawn/ClassicLook.h"

namespace fwtest {
namespace {

using namespace std::chrono_literals;

constexpr auto RepeatInterval = 30ms;  // a held key's auto-repeat

// The pointer cast yields null for any other backend, which becomes a logic_error with a readable
// reason.
vcl::headless::Backend& Headless() {
  auto* backend = dynamic_cast<vcl::headless::Backend*>(&vcl::backend::Current());
  if (backend == nullptr) throw std::logic_error("the headless backend is not installed");
  return *backend;
}

}  // namespace

void WindowDriver::Flush() {
  Headless().Flush();
}

void WindowDriver::Wait(std::chrono::milliseconds Time) {
  Headless().Advance(Time);
}

void WindowDriver::SendKey(vcl::TKey Key, vcl::TShiftState Shift) {
  HeadlessScope::SurfaceOf(form_).Key(Key, Shift);
}

void WindowDriver::KeyDown(vcl::TKey Key) {
  HeadlessScope::SurfaceOf(form_).KeyDown(Key);
}

void WindowDriver::KeyUp(vcl::TKey Key) {
  HeadlessScope::SurfaceOf(form_).KeyUp(Key);
}

void WindowDriver::Click(int X, int Y) {
  HeadlessScope::SurfaceOf(form_).Click({X, Y});
}

namespace {

// Any value other than RightButton counts as the left button.
vcl::backend::MouseButton ButtonOf(int Button) {
  return Button == WindowDriver::RightButton ? vcl::backend::MouseButton::Right
                                             : vcl::backend::MouseButton::Left;
}

}  // namespace

void WindowDriver::Press(int X, int Y, int Button) {
  HeadlessScope::SurfaceOf(form_).Press({X, Y}, ButtonOf(Button));
}

void WindowDriver::MoveTo(int X, int Y) {
  HeadlessScope::SurfaceOf(form_).MoveTo({X, Y});
}

void WindowDriver::Release(int X, int Y, int Button) {
  HeadlessScope::SurfaceOf(form_).Release({X, Y}, ButtonOf(Button));
}

// Sends one press for each interval begun within Time, so the count is rounded up: 100 ms gives
// presses at 0, 30, 60 and 90 ms, returns 4 and moves the clock by 120 ms. A Time of zero returns
// 0, though the key-up is still sent.
int WindowDriver::HoldKey(vcl::TKey Key, std::chrono::milliseconds Time) {
  int presses = 0;
  for (std::chrono::milliseconds held{0}; held < Time; held += RepeatInterval) {
    HeadlessScope::SurfaceOf(form_).KeyDown(Key);
    ++presses;
    // The clock moves after each press, the last one included, so the key-up comes a full interval
    // after the last repeat.
    Headless().Advance(RepeatInterval);
  }
  HeadlessScope::SurfaceOf(form_).KeyUp(Key);
  Flush();
  return presses;
}

// Returns W * H colours row by row from the top, so the pixel at (x, y) is at index (y - Y) * W +
// (x - X). A W or H of zero gives an empty vector.
std::vector<COLORREF> WindowDriver::Screen(int X, int Y, int W, int H) {
  Flush();
  const vcl::headless::Surface& window = HeadlessScope::SurfaceOf(form_);
  std::vector<COLORREF> colours;
  for (int y = Y; y < Y + H; ++y) {
    for (int x = X; x < X + W; ++x) colours.push_back(vcl::FromDisplayPixel(window.PixelAt(x, y)));
  }
  return colours;
}

// Goes through the same FromDisplayPixel as Screen, so that the two results can be compared
// directly.
COLORREF WindowDriver::Shown(vcl::TColor Colour) {
  return vcl::FromDisplayPixel(vcl::drawn::ToRgb(Colour));
}

}  // namespace fwtest
