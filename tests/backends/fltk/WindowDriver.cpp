// The Linux window driver's X11 part (WindowDriverParts.h), on FLTK: keys through FLTK's event
// entry, the mouse and a held key through XTest, pixels through Xlib.
#include "WindowDriverParts.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "GuiDriver.h"
#include "framework/TForm.h"
#include "framework/backend/Backend.h"

namespace fwtest::x11 {

namespace {

// A key as FLTK delivers it (code and text) and as the X server knows it.
struct KeyCodes {
  int fltk;
  const char* text;
  KeySym sym;
};

// Keys that type nothing have an empty text, so the event length computed from it is 0. A key
// outside the list throws, so a test cannot send nothing unnoticed.
KeyCodes CodesOf(vcl::TKey Key) {
  switch (Key) {
    case vcl::TKey::Tab:
      return {FL_Tab, "\t", XK_Tab};
    case vcl::TKey::Enter:
      return {FL_Enter, "\r", XK_Return};
    case vcl::TKey::Space:
      return {' ', " ", XK_space};
    case vcl::TKey::Escape:
      return {FL_Escape, "", XK_Escape};
    case vcl::TKey::Left:
      return {FL_Left, "", XK_Left};
    case vcl::TKey::Right:
      return {FL_Right, "", XK_Right};
    case vcl::TKey::Up:
      return {FL_Up, "", XK_Up};
    case vcl::TKey::Down:
      return {FL_Down, "", XK_Down};
    case vcl::TKey::Other:
      break;
  }
  throw std::invalid_argument("the driver sends only the keys the framework acts on");
}

}  // namespace

void Flush(const vcl::TForm&) {
  // Pending events are handled first and the resulting damage is drawn. XSync then waits for the
  // server, and the second check handles the events that drawing brought back.
  Fl::check();
  Fl::flush();
  XSync(fl_display, False);
  Fl::check();
}

void Wait(const vcl::TForm&, std::chrono::milliseconds Time) {
  // The backend's own timers run between FLTK's waits.
  const auto end = std::chrono::steady_clock::now() + Time;
  for (auto now = std::chrono::steady_clock::now(); now < end;
       now = std::chrono::steady_clock::now()) {
    // The wait is capped by the time left, so with 4 ms to go it lasts 0.004 s rather than
    // overshooting.
    Fl::wait(std::min(0.01, std::chrono::duration<double>(end - now).count()));
    vcl::backend::Current().ProcessEvents();
  }
}

void SendKey(const vcl::TForm& Form, vcl::TKey Key, vcl::TShiftState Shift) {
  const KeyCodes codes = CodesOf(Key);
  Fl::e_keysym = codes.fltk;
  Fl::e_state =
      (Shift.Shift ? FL_SHIFT : 0) | (Shift.Ctrl ? FL_CTRL : 0) | (Shift.Alt ? FL_ALT : 0);
  // FLTK's field is a non-const pointer. The texts are string literals, so it stays valid after
  // this function returns.
  Fl::e_text = const_cast<char*>(codes.text);
  Fl::e_length = static_cast<int>(std::string(codes.text).size());
  Fl_Window& window = WindowOf(Form);
  // Handed to FLTK directly, so the window needs no input focus from the X server.
  Fl::handle(FL_KEYDOWN, &window);
  Fl::handle(FL_KEYUP, &window);
  Fl::e_state = 0;
}

// Calling this again without KeyUp looks like the repeated key downs of a held key.
void KeyDown(const vcl::TForm& Form, vcl::TKey Key) {
  const KeyCodes codes = CodesOf(Key);
  Fl::e_keysym = codes.fltk;
  Fl::e_state = 0;
  Fl::e_text = const_cast<char*>(codes.text);
  Fl::e_length = static_cast<int>(std::string(codes.text).size());
  Fl::handle(FL_KEYDOWN, &WindowOf(Form));
}

void KeyUp(const vcl::TForm& Form, vcl::TKey Key) {
  Fl::e_keysym = CodesOf(Key).fltk;
  Fl::e_state = 0;
  Fl::e_length = 0;
  Fl::handle(FL_KEYUP, &WindowOf(Form));
}

namespace {

// The pointer moved to client coordinates of Form's window, on the real screen.
void PointerTo(const vcl::TForm& Form, int X, int Y) {
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  // The server does the conversion, so the result is right even when FLTK's idea of the window
  // position is out of date. The child result is required by the call but not used.
  XTranslateCoordinates(fl_display, fl_xid(&WindowOf(Form)), RootWindow(fl_display, fl_screen), X,
                        Y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(fl_display, fl_screen, rootX, rootY, CurrentTime);
}

}  // namespace

// The pointer moves first so that the button goes down at the target. XFlush only sends the
// requests; the form sees the press once FLTK handles events, so a caller has to run Flush or Wait
// afterwards.
void Press(const vcl::TForm& Form, int X, int Y, int Button) {
  PointerTo(Form, X, Y);
  XTestFakeButtonEvent(fl_display, static_cast<unsigned>(Button), True, CurrentTime);
  XFlush(fl_display);
}

void MoveTo(const vcl::TForm& Form, int X, int Y) {
  PointerTo(Form, X, Y);
  XFlush(fl_display);
}

void Release(const vcl::TForm& Form, int X, int Y, int Button) {
  PointerTo(Form, X, Y);
  XTestFakeButtonEvent(fl_display, static_cast<unsigned>(Button), False, CurrentTime);
  XFlush(fl_display);
}

int HoldKey(const vcl::TForm& Form, vcl::TKey Key, std::chrono::milliseconds Time) {
  // A short delay and a fast rate, so that the hold spans many repeats.
  constexpr unsigned RepeatDelayMs = 100;
  constexpr unsigned RepeatIntervalMs = 20;
  struct Presses {
    KeyCode key;
    int count = 0;
    // FLTK calls this with the raw X event before its own handling. Only the held key's code
    // counts, so other keys do not disturb the number.
    static int Count(void* Event, void* Data) {
      auto* self = static_cast<Presses*>(Data);
      const auto* event = static_cast<const XEvent*>(Event);
      if (event->type == KeyPress && event->xkey.keycode == self->key) ++self->count;
      return 0;  // FLTK handles it as usual
    }
  } presses{XKeysymToKeycode(fl_display, CodesOf(Key).sym)};
  // The X server generates the repeats, so they are switched on and timed there before the key
  // goes down.
  XAutoRepeatOn(fl_display);
  XkbSetAutoRepeatRate(fl_display, XkbUseCoreKbd, RepeatDelayMs, RepeatIntervalMs);
  // XTest keys go to the window with the input focus, which therefore must be this one. The server
  // accepts the request only for a viewable window.
  XSetInputFocus(fl_display, fl_xid(&WindowOf(Form)), RevertToParent, CurrentTime);
  // Installed before the key goes down, so the first press is counted along with the repeats.
  Fl::add_system_handler(&Presses::Count, &presses);
  XTestFakeKeyEvent(fl_display, presses.key, True, CurrentTime);
  XFlush(fl_display);
  const auto release = std::chrono::steady_clock::now() + Time;
  while (std::chrono::steady_clock::now() < release) Wait(Form, std::chrono::milliseconds(10));
  XTestFakeKeyEvent(fl_display, presses.key, False, CurrentTime);
  // Repeats may still be queued when the key goes up. They are fetched and handled before the
  // handler is removed, so they count, and the handler must be gone before presses goes out of
  // scope.
  XSync(fl_display, False);
  Flush(Form);
  Fl::remove_system_handler(&Presses::Count);
  return presses.count;
}

std::vector<COLORREF> Screen(const vcl::TForm& Form, int X, int Y, int W, int H) {
  // Outstanding drawing is finished first, so the copy shows the form's present state.
  Flush(Form);
  XImage* shot = XGetImage(fl_display, fl_xid(&WindowOf(Form)), X, Y, static_cast<unsigned>(W),
                           static_cast<unsigned>(H), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("cannot read the window's pixels");
  std::vector<COLORREF> colours;
  colours.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  // Row by row, so the pixel at (x, y) of the area ends up at index y * W + x.
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const unsigned long rgb = XGetPixel(shot, x, y);  // 0xRRGGBB on a 24-bit TrueColor screen
      // Red and blue change places to form a COLORREF: 0xD4D0C8 on the screen becomes 0xC8D0D4.
      colours.push_back(
          static_cast<COLORREF>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
    }
  }
  XDestroyImage(shot);
  return colours;
}

}  // namespace fwtest::x11
