/*
 * Plays user input by filling FLTK's global event fields and calling Fl::handle, so the real
 * pointer and keyboard take no part, and reads results back from the X server through Xlib. An
 * input call returns after FLTK has delivered the event, but the drawing it causes may still be
 * pending, so callers pump before they read pixels. The event fields are shared by all the input
 * functions and persist between calls, which is why key state is cleared after each key event.
 */
#include "GuiDriver.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <climits>

#include "ObservedBackend.h"
#include "backends/fltk/SurfaceWindow.h"
#include "backends/fltk/WindowWidget.h"
#include "framework/TForm.h"
#include "framework/drawn/FormView.h"

namespace fwtest {
namespace {

constexpr int PumpRounds = 20;  // enough round trips for map, expose and redraw

// Adding the window's position gives screen coordinates only for a top-level window.
void PointerAt(Fl_Window& Window, int X, int Y) {
  Fl::e_x = X;
  Fl::e_y = Y;
  Fl::e_x_root = Window.x() + X;
  Fl::e_y_root = Window.y() + Y;
}

}  // namespace

Fl_Window& WindowOf(const vcl::TForm& Form) {
  // The core draws the form in a surface; the tests' backend wraps FLTK's.
  const vcl::backend::SurfaceWindow& surface =
      dynamic_cast<const vcl::drawn::FormView&>(Form.FormView()).Surface();
  // Null means the surface is not wrapped and is taken as FLTK's own. The reference casts throw
  // std::bad_cast for any other kind of surface.
  const ObservedSurface* observed = ObservedBackend::Of(surface);
  const vcl::backend::SurfaceWindow& inner = observed != nullptr ? observed->Inner() : surface;
  return dynamic_cast<const vcl::fltk::SurfaceWindow&>(inner).Widget();
}

void Pump() {
  for (int i = 0; i < PumpRounds; ++i) {
    // Drawing comes first, then XSync waits until the server has worked through the requests, so
    // that the events they cause are there for Fl::check. Those events can damage widgets again,
    // hence the repeated rounds.
    Fl::flush();
    if (fl_display != nullptr) XSync(fl_display, False);
    Fl::check();
  }
}

void SendKey(Fl_Window& Window, int Key, int State) {
  KeyDown(Window, Key, State);
  KeyUp(Window, Key, State);
}

void KeyDown(Fl_Window& Window, int Key, int State) {
  // Static because FLTK keeps only the pointer in e_text. The second byte stays zero and ends the
  // string.
  static char text[2];
  // A space gives one character and length 1, while FL_End lies above 0x80 and gives an empty text
  // with length 0. Enter and Tab are above it too, so their characters are set separately.
  text[0] = Key < 0x80 ? static_cast<char>(Key) : '\0';
  if (Key == FL_Enter) text[0] = '\r';
  if (Key == FL_Tab) text[0] = '\t';
  Fl::e_keysym = Key;
  Fl::e_state = State;
  Fl::e_text = text;
  Fl::e_length = text[0] != '\0' ? 1 : 0;
  Fl::handle(FL_KEYBOARD, &Window);
  Fl::e_state = 0;
}

void KeyUp(Fl_Window& Window, int Key, int State) {
  Fl::e_keysym = Key;
  Fl::e_state = State;
  Fl::e_length = 0;
  Fl::handle(FL_KEYUP, &Window);
  Fl::e_state = 0;
}

void Press(Fl_Window& Window, int X, int Y, int Button) {
  PointerAt(Window, X, Y);
  Fl::e_keysym = FL_Button + Button;
  // The button stays in e_state after the press, so a following Drag sees it held; Release clears
  // it before delivering its event.
  Fl::e_state = Button == 1 ? FL_BUTTON1 : Button == 3 ? FL_BUTTON3 : FL_BUTTON2;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  Fl::handle(FL_PUSH, &Window);
}

void Drag(Fl_Window& Window, int X, int Y) {
  PointerAt(Window, X, Y);
  Fl::handle(FL_DRAG, &Window);
}

void Release(Fl_Window& Window, int X, int Y) {
  PointerAt(Window, X, Y);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, &Window);
}

void Click(Fl_Window& Window, int X, int Y, int Button) {
  Press(Window, X, Y, Button);
  Release(Window, X, Y);
}

void Wheel(Fl_Window& Window, int X, int Y, int Dy) {
  PointerAt(Window, X, Y);
  Fl::e_dx = 0;
  Fl::e_dy = Dy;
  Fl::handle(FL_MOUSEWHEEL, &Window);
}

std::uint32_t PixelAt(Fl_Window& Window, int X, int Y) {
  XImage* image = XGetImage(fl_display, fl_xid(&Window), X, Y, 1, 1, AllPlanes, ZPixmap);
  // A real result is masked to 24 bits, so this value cannot be mistaken for a colour.
  if (image == nullptr) return 0xFFFFFFFFu;
  const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

std::string TextProperty(Fl_Window& Window, const char* Name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(fl_display, fl_xid(&Window), XInternAtom(fl_display, Name, False), 0,
                         LONG_MAX, False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) != Success ||
      data == nullptr) {
    return {};
  }
  // Built from the item count rather than up to the first null, because a property may hold
  // several null-ended strings.
  std::string text(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return text;
}

std::vector<std::string> AtomProperty(Fl_Window& Window, const char* Name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> names;
  if (XGetWindowProperty(fl_display, fl_xid(&Window), XInternAtom(fl_display, Name, False), 0,
                         LONG_MAX, False, XA_ATOM, &type, &format, &count, &remaining,
                         &data) != Success ||
      data == nullptr) {
    // A window without the property ends up here as well: the call succeeds but returns no data.
    return names;
  }
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    char* name = XGetAtomName(fl_display, atoms[i]);
    names.emplace_back(name);
    XFree(name);
  }
  XFree(data);
  return names;
}

}  // namespace fwtest
