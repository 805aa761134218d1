// The Linux window driver's X11 part (WindowDriverParts.h): keys handed to the backend as the
// server would deliver them, the mouse and a held key through XTest, the pixels through XGetImage.
#include "WindowDriverParts.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>
#include <stdexcept>

#include "ObservedBackend.h"
#include "XWindows.h"
#include "backends/x11/Backend.h"
#include "backends/x11/Connection.h"
#include "backends/x11/SurfaceWindow.h"
#include "framework/TForm.h"
#include "framework/backend/Backend.h"
#include "framework/drawn/FormView.h"

namespace fwtest::x11 {
namespace {

KeySym SymOf(vcl::TKey Key) {
  switch (Key) {
    case vcl::TKey::Tab:
      return XK_Tab;
    case vcl::TKey::Enter:
      return XK_Return;
    case vcl::TKey::Space:
      return XK_space;
    case vcl::TKey::Escape:
      return XK_Escape;
    case vcl::TKey::Left:
      return XK_Left;
    case vcl::TKey::Right:
      return XK_Right;
    case vcl::TKey::Up:
      return XK_Up;
    case vcl::TKey::Down:
      return XK_Down;
    case vcl::TKey::Other:
      break;
  }
  throw std::invalid_argument("the driver sends only the keys the framework acts on");
}

// A key event for the form's window, handed to the backend as if read from the server.
void Deliver(const vcl::TForm& Form, vcl::TKey Key, bool Press, vcl::TShiftState Shift) {
  ::Display* d = XDisplay();
  XEvent event{};
  event.xkey.type = Press ? KeyPress : KeyRelease;
  event.xkey.display = d;
  event.xkey.window = XWindowOf(Form).Xid();
  event.xkey.root = DefaultRootWindow(d);
  event.xkey.time = CurrentTime;
  event.xkey.same_screen = True;
  event.xkey.keycode = XKeysymToKeycode(d, SymOf(Key));
  event.xkey.state = (Shift.Shift ? ShiftMask : 0u) | (Shift.Ctrl ? ControlMask : 0u) |
                     (Shift.Alt ? Mod1Mask : 0u);
  X11Backend().Display().Handle(event);
}

// The pointer moved to client coordinates of Form's window, on the real screen.
void PointerTo(const vcl::TForm& Form, int X, int Y) {
  ::Display* d = XDisplay();
  int rootX = 0;
  int rootY = 0;
  ::Window child = 0;
  XTranslateCoordinates(d, XWindowOf(Form).Xid(), DefaultRootWindow(d), X, Y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
}

}  // namespace

void Flush(const vcl::TForm&) {
  vcl::backend::Current().ProcessEvents();
  XSync(XDisplay(), False);
  // What the server answered (a map's exposes) is handled and drawn too.
  while (XEventsQueued(XDisplay(), QueuedAlready) > 0) {
    vcl::backend::Current().ProcessEvents();
    XSync(XDisplay(), False);
  }
}

void Wait(const vcl::TForm&, std::chrono::milliseconds Time) {
  bool over = false;
  vcl::backend::Backend& backend = vcl::backend::Current();
  const auto timer = backend.StartTimer(Time, [&over] { over = true; });
  while (!over) backend.WaitForEvents();
  backend.StopTimer(timer);
}

void SendKey(const vcl::TForm& Form, vcl::TKey Key, vcl::TShiftState Shift) {
  Deliver(Form, Key, true, Shift);
  Deliver(Form, Key, false, Shift);
}

void KeyDown(const vcl::TForm& Form, vcl::TKey Key) {
  Deliver(Form, Key, true, {});
}

void KeyUp(const vcl::TForm& Form, vcl::TKey Key) {
  Deliver(Form, Key, false, {});
}

void Press(const vcl::TForm& Form, int X, int Y, int Button) {
  PointerTo(Form, X, Y);
  XTestFakeButtonEvent(XDisplay(), static_cast<unsigned>(Button), True, CurrentTime);
  XFlush(XDisplay());
}

void MoveTo(const vcl::TForm& Form, int X, int Y) {
  PointerTo(Form, X, Y);
  XFlush(XDisplay());
}

void Release(const vcl::TForm& Form, int X, int Y, int Button) {
  PointerTo(Form, X, Y);
  XTestFakeButtonEvent(XDisplay(), static_cast<unsigned>(Button), False, CurrentTime);
  XFlush(XDisplay());
}

int HoldKey(const vcl::TForm& Form, vcl::TKey Key, std::chrono::milliseconds Time) {
  // A short delay and a fast rate, so that the hold spans many repeats.
  constexpr unsigned RepeatDelayMs = 100;
  constexpr unsigned RepeatIntervalMs = 20;
  ::Display* d = XDisplay();
  const vcl::backend::SurfaceWindow& surface =
      dynamic_cast<const vcl::drawn::FormView&>(Form.FormView()).Surface();
  const ObservedSurface* observed = ObservedBackend::Of(surface);
  if (observed == nullptr) throw std::logic_error("HoldKey counts presses on an observed backend");
  const KeyCode key = XKeysymToKeycode(d, SymOf(Key));
  {
    // The rate is the server's; the program's connection leaves Xlib's XKB out, so another
    // connection, with it, sets it.
    struct Closer {
      void operator()(::Display* D) const { XCloseDisplay(D); }
    };
    XkbIgnoreExtension(False);
    const std::unique_ptr<::Display, Closer> settings(XOpenDisplay(DisplayString(d)));
    XkbIgnoreExtension(True);
    if (settings == nullptr) throw std::runtime_error("cannot open the display again");
    XAutoRepeatOn(settings.get());
    XkbSetAutoRepeatRate(settings.get(), XkbUseCoreKbd, RepeatDelayMs, RepeatIntervalMs);
    XSync(settings.get(), False);
  }
  XSetInputFocus(d, XWindowOf(Form).Xid(), RevertToParent, CurrentTime);
  const int before = observed->KeyDowns();
  XTestFakeKeyEvent(d, key, True, CurrentTime);
  XFlush(d);
  Wait(Form, Time);
  XTestFakeKeyEvent(d, key, False, CurrentTime);
  XSync(d, False);
  Flush(Form);
  return observed->KeyDowns() - before;
}

std::vector<COLORREF> Screen(const vcl::TForm& Form, int X, int Y, int W, int H) {
  Flush(Form);
  std::vector<COLORREF> colours;
  for (const std::uint32_t rgb : Pixels(XWindowOf(Form).Xid(), X, Y, W, H)) {
    colours.push_back(
        static_cast<COLORREF>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
  }
  return colours;
}

}  // namespace fwtest::x11
