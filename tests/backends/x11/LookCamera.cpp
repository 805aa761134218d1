// The look tests' camera on X11: a window's pixels from the X server, its runs of text from the
// backend the tests run on.
#include "look/LookCamera.h"

#include <stdexcept>

#include "ObservedBackend.h"
#include "XWindows.h"
#include "backends/x11/SurfaceWindow.h"

namespace fwtest {
namespace {

ObservedSurface& Newest(vcl::backend::SurfaceRole Role) {
  ObservedBackend* backend = ObservedBackend::Installed();
  ObservedSurface* window = backend != nullptr ? backend->Shown(Role) : nullptr;
  if (window == nullptr) throw std::runtime_error("no such window is shown");
  return *window;
}

}  // namespace

bool Showing(vcl::backend::SurfaceRole Role) {
  ObservedBackend* backend = ObservedBackend::Installed();
  const ObservedSurface* window = backend != nullptr ? backend->Shown(Role) : nullptr;
  return window != nullptr && window->Painted();
}

Shot TakeShot(vcl::backend::SurfaceRole Role) {
  ObservedSurface& window = Newest(Role);
  Pump();
  const vcl::x11::SurfaceWindow& x = XWindowOf(window.Inner());
  Shot shot{x.Bounds().w, x.Bounds().h, Pixels(x.Xid(), 0, 0, x.Bounds().w, x.Bounds().h), {}};
  for (const DrawnText& text : window.Texts()) shot.TextBoxes.push_back(text.Box);
  return shot;
}

void KeyTo(vcl::backend::SurfaceRole Role, vcl::TKey Key) {
  Newest(Role).Core().KeyDown(Key, {});
}

bool ChooseScreen(int) {
  return false;  // the X server has the resolution it was started with
}

}  // namespace fwtest
