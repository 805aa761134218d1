// The look tests' camera on X11 through FLTK: a window's pixels from the X server, its runs of
// text from the backend the tests run on.
#include "look/LookCamera.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <stdexcept>

#include "ObservedBackend.h"
#include "backends/fltk/SurfaceWindow.h"
#include "backends/fltk/WindowWidget.h"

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
  Fl_Window& widget = dynamic_cast<vcl::fltk::SurfaceWindow&>(window.Inner()).Widget();
  for (int i = 0; i < 5; ++i) {
    Fl::flush();
    XSync(fl_display, False);
    Fl::check();
  }
  XImage* image = XGetImage(fl_display, fl_xid(&widget), 0, 0, static_cast<unsigned>(widget.w()),
                            static_cast<unsigned>(widget.h()), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the window's pixels");
  Shot shot{widget.w(), widget.h(), {}, {}};
  for (int y = 0; y < widget.h(); ++y) {
    for (int x = 0; x < widget.w(); ++x) {
      shot.Pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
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
