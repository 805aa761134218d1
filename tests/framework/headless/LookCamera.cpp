// The look tests' camera on the headless backend: a window's memory is its screen.
#include "look/LookCamera.h"

#include <stdexcept>

#include "HeadlessScope.h"

namespace fwtest {
namespace {

// The reference cast throws std::bad_cast when another backend is installed.
vcl::headless::Backend& Headless() {
  return dynamic_cast<vcl::headless::Backend&>(vcl::backend::Current());
}

vcl::headless::Surface& Newest(vcl::backend::SurfaceRole Role) {
  vcl::headless::Surface* window = Headless().Shown(Role);
  if (window == nullptr) throw std::runtime_error("no such window is shown");
  return *window;
}

}  // namespace

// A null result from Shown means no such window is up; unlike Newest, this reports it without
// throwing, so a test can poll.
bool Showing(vcl::backend::SurfaceRole Role) {
  return Headless().Shown(Role) != nullptr;
}

Shot TakeShot(vcl::backend::SurfaceRole Role) {
  // Flushing comes before the lookup and the copy of the pixels, so that repaints still pending
  // are in the shot.
  Headless().Flush();
  const vcl::headless::Surface& window = Newest(Role);
  Shot shot{window.Client().w, window.Client().h, window.Pixels(), {}};
  for (const vcl::headless::TextRun& run : window.Texts()) shot.TextBoxes.push_back(run.Box);
  return shot;
}

void KeyTo(vcl::backend::SurfaceRole Role, vcl::TKey Key) {
  Newest(Role).KeyDown(Key);
}

// The value has to be set before a form is created, as LookTest does in its SetUp.
bool ChooseScreen(int PixelsPerInch) {
  Headless().pixelsPerInch = PixelsPerInch;
  return true;
}

}  // namespace fwtest
