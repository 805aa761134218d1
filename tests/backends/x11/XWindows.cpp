/*
 * Reaches through the installed backend to its X11 objects and reads back from the X server what a
 * window holds. XDisplay rests on X11Backend, and the property and pixel readers go through
 * XDisplay, so an X11 backend has to be installed before they are called. The readers handle no
 * events themselves, so Pump comes before a read that depends on fresh drawing.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "ObservedBackend.h"
#include "backends/x11/Backend.h"
#include "backends/x11/Connection.h"
#include "backends/x11/SurfaceWindow.h"
#include "framework/TForm.h"
#include "framework/drawn/FormView.h"

namespace fwtest {
namespace {

constexpr int PumpRounds = 20;  // more than map, expose and repaint ever take

struct XFreer {
  void operator()(void* Data) const { XFree(Data); }
};

// The whole of a property, or null.
std::unique_ptr<unsigned char, XFreer> Property(::Window Xid, const char* Name, ::Atom Type,
                                                unsigned long& Count) {
  ::Atom actual = 0;
  int format = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  Count = 0;
  // A property that does not exist still gives Success, with null data and a count of 0, so
  // callers meet null both ways. One of another type than asked for gives no items.
  if (XGetWindowProperty(XDisplay(), Xid, XInternAtom(XDisplay(), Name, False), 0, LONG_MAX, False,
                         Type, &actual, &format, &Count, &remaining, &data) != Success) {
    return nullptr;
  }
  return std::unique_ptr<unsigned char, XFreer>(data);
}

}  // namespace

vcl::x11::Backend& X11Backend() {
  // Under the observed backend the installed object is only a wrapper, so the cast has to be made
  // on what it wraps. A backend of another kind ends in std::bad_cast.
  vcl::backend::Backend* installed = &vcl::backend::Current();
  if (ObservedBackend* observed = ObservedBackend::Installed()) installed = &observed->Inner();
  return dynamic_cast<vcl::x11::Backend&>(*installed);
}

::Display* XDisplay() {
  return X11Backend().Display().Get();
}

const vcl::x11::SurfaceWindow& XWindowOf(const vcl::backend::SurfaceWindow& Surface) {
  const ObservedSurface* observed = ObservedBackend::Of(Surface);
  return dynamic_cast<const vcl::x11::SurfaceWindow&>(observed != nullptr ? observed->Inner()
                                                                          : Surface);
}

const vcl::x11::SurfaceWindow& XWindowOf(const vcl::TForm& Form) {
  // The core draws the form in a surface.
  return XWindowOf(dynamic_cast<const vcl::drawn::FormView&>(Form.FormView()).Surface());
}

void Pump() {
  for (int i = 0; i < PumpRounds; ++i) {
    vcl::backend::Current().ProcessEvents();
    XSync(XDisplay(), False);
    // XSync has brought in the events caused so far, so counting the queue without reading the
    // connection is enough. The first round never ends the loop, since what it drew may bring more
    // events.
    if (XEventsQueued(XDisplay(), QueuedAlready) == 0 && i > 0) break;
  }
}

std::string TextProperty(::Window Xid, const char* Name) {
  unsigned long count = 0;
  const auto data = Property(Xid, Name, AnyPropertyType, count);
  return data != nullptr ? std::string(reinterpret_cast<const char*>(data.get()), count) : "";
}

std::vector<std::string> AtomProperty(::Window Xid, const char* Name) {
  unsigned long count = 0;
  const auto data = Property(Xid, Name, XA_ATOM, count);
  std::vector<std::string> names;
  if (data == nullptr) return names;
  // Xlib gives 32-bit items as an array of long, the size of Atom, even where long has 64 bits.
  const auto* atoms = reinterpret_cast<const ::Atom*>(data.get());
  for (unsigned long i = 0; i < count; ++i) {
    const std::unique_ptr<char, XFreer> name(XGetAtomName(XDisplay(), atoms[i]));
    names.emplace_back(name.get());
  }
  return names;
}

std::vector<std::uint32_t> Pixels(::Window Xid, int X, int Y, int W, int H) {
  XImage* shot = XGetImage(XDisplay(), Xid, X, Y, static_cast<unsigned>(W),
                           static_cast<unsigned>(H), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("cannot read the window's pixels");
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  // A 2 by 2 box gives (0,0), (1,0), (0,1), (1,1), so pixel (x, y) is at y * W + x.
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // 0xRRGGBB on a 24-bit true-colour screen.
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(shot, x, y)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(shot);
  return pixels;
}

}  // namespace fwtest
