/*
 * Writes the X11 properties that tell the window manager a window's application name, its dialog
 * frame and its maximised state. Each public function needs a window that is already shown,
 * because only then does it have an X window id; otherwise it returns without doing anything, so
 * calls belong after show(). Each ends with a flush, which sends the requests without waiting for
 * the event loop.
 */
#include "backends/fltk/X11WindowProperties.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <vector>

namespace vcl::fltk {
namespace {

// Format 8 makes the length a count of bytes, so the value is sent without a terminating NUL.
void SetTextProperty(Window Xid, Atom Property, Atom Type, const std::string& Value) {
  XChangeProperty(fl_display, Xid, Property, Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Value.data()),
                  static_cast<int>(Value.size()));
}

}  // namespace

void SetApplicationProperties(Fl_Window& Window, const std::string& Title) {
  if (!Window.shown() || fl_display == nullptr) return;
  const ::Window xid = fl_xid(&Window);
  // Instance and class, each NUL-terminated.
  std::vector<char> wmClass(Title.begin(), Title.end());
  // The title serves as both names: "Demo" becomes "Demo", NUL, "Demo", NUL, which is 10 bytes.
  // The length has to be passed explicitly because of the NUL in the middle.
  wmClass.push_back('\0');
  wmClass.insert(wmClass.end(), Title.begin(), Title.end());
  wmClass.push_back('\0');
  XChangeProperty(fl_display, xid, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(wmClass.data()),
                  static_cast<int>(wmClass.size()));
  // WM_ICON_NAME is predefined: no round trip to look it up.
  SetTextProperty(xid, XA_WM_ICON_NAME, XA_STRING, Title);
  SetTextProperty(xid, XInternAtom(fl_display, "_NET_WM_ICON_NAME", False),
                  XInternAtom(fl_display, "UTF8_STRING", False), Title);
  XFlush(fl_display);
}

void SetDialogFrame(Fl_Window& Window) {
  if (!Window.shown() || fl_display == nullptr) return;
  // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
  constexpr long FunctionsAndDecorations = 1 | 2;
  // Resize (2), minimise (8) and maximise (16) are left out, so the window manager is asked to
  // offer only moving and closing.
  constexpr long MoveAndClose = 4 | 32;
  constexpr long BorderTitleAndMenu = 2 | 8 | 16;
  // Xlib takes format 32 data as an array of long even where long has 64 bits; an array of 32-bit
  // integers would be misread there.
  const long hints[5] = {FunctionsAndDecorations, MoveAndClose, BorderTitleAndMenu, 0, 0};
  const Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, fl_xid(&Window), motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(fl_display);
}

void RequestMaximized(Fl_Window& Window) {
  if (!Window.shown() || fl_display == nullptr) return;
  const ::Window xid = fl_xid(&Window);
  const Atom state = XInternAtom(fl_display, "_NET_WM_STATE", False);
  const Atom maxVert = XInternAtom(fl_display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom maxHorz = XInternAtom(fl_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  // Before the window manager has managed the window it reads the property...
  const Atom both[] = {maxVert, maxHorz};
  XChangeProperty(fl_display, xid, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(both), 2);
  // ...afterwards it takes requests.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xid;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
  event.xclient.data.l[1] = static_cast<long>(maxVert);
  event.xclient.data.l[2] = static_cast<long>(maxHorz);
  event.xclient.data.l[3] = 1;  // from a normal application
  // The event names the window but goes to the root, where the window manager receives it through
  // these two masks.
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(fl_display);
}

}  // namespace vcl::fltk
