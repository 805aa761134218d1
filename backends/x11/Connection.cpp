#include "backends/x11/Connection.h"

#include <X11/XKBlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <vector>

#include "backends/x11/SurfaceWindow.h"

// Last: Xlib's names, from here on calls into libX11 opened at run time.
#include "XlibCalls.h"

namespace vcl::x11 {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr int DesignPixelsPerInch = 96;

// In AtomName's order.
const char* const AtomNames[] = {"WM_PROTOCOLS",
                                 "WM_DELETE_WINDOW",
                                 "_MOTIF_WM_HINTS",
                                 "_NET_WM_NAME",
                                 "_NET_WM_ICON_NAME",
                                 "_NET_WM_ICON",
                                 "_NET_WM_PID",
                                 "_NET_WM_STATE",
                                 "_NET_WM_STATE_MAXIMIZED_VERT",
                                 "_NET_WM_STATE_MAXIMIZED_HORZ",
                                 "_NET_WORKAREA",
                                 "UTF8_STRING"};
static_assert(std::size(AtomNames) == static_cast<std::size_t>(AtomName::Count));

// std::exit still flushes the standard streams and runs the exit handlers; should one of them
// touch the dead display and land here again, leave at once.
[[noreturn]] void Leave() {
  static bool leaving = false;
  if (leaving) std::_Exit(0);
  leaving = true;
  std::exit(0);
}

int OnIOError(::Display*) {
  std::fputs("imaview: lost the connection to the display\n", stderr);
  Leave();
}

// Xlib's default handler would end the program; this one only warns.
int OnXError(::Display* D, XErrorEvent* E) {
  char number[32];
  char request[128];
  char text[128];
  std::snprintf(number, sizeof number, "XRequest.%d", E->request_code);
  XGetErrorDatabaseText(D, "", number, number, request, sizeof request);
  XGetErrorText(D, E->error_code, text, sizeof text);
  std::fprintf(stderr, "imaview: %s: %s 0x%lx\n", request, text, E->resourceid);
  return 0;
}

// libX11 itself, before any call of it. No box can say it, and a failed start must not look
// like success.
void LoadXlib() {
  try {
    Xlib::Get();
  } catch (const std::exception& Error) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "imaview: cannot open display %s: %s\n", name != nullptr ? name : "",
                 Error.what());
    std::exit(1);
  }
}

::Display* Open() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnIOError);
  // Xlib's own XKB would cost two round trips at the opening and serves nothing here: the keys
  // go through xkbcommon-x11 on the connection's XCB side.
  XkbIgnoreExtension(True);
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "imaview: cannot open display %s\n", XDisplayName(nullptr));
    std::exit(1);
  }
  return display;
}

// A focus change the core hears of: not the pointer's wandering under a focus that follows
// it, nor a grab's (the menu's) coming and going.
bool CountsForFocus(const XFocusChangeEvent& Event) {
  return Event.mode != NotifyGrab && Event.mode != NotifyUngrab && Event.detail != NotifyPointer &&
         Event.detail != NotifyInferior;
}

// True colour with red, green and blue where 0x00RRGGBB has them, 32 bits a pixel. Xlib has
// the formats from the connection's setup: no round trip.
bool TakesPixelsAsTheyAre(::Display* D, int Screen) {
  const Visual* visual = DefaultVisual(D, Screen);
  if (visual->c_class != TrueColor || visual->red_mask != 0xFF0000ul ||
      visual->green_mask != 0xFF00ul || visual->blue_mask != 0xFFul) {
    return false;
  }
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(D, &count);
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == DefaultDepth(D, Screen)) found = formats[i].bits_per_pixel == 32;
  }
  if (formats != nullptr) XFree(formats);
  return found;
}

}  // namespace

Connection::Connection() {
  LoadXlib();
  openFailure_ = std::string("imaview: cannot open display ") + XDisplayName(nullptr) +
                 ": it does not answer\n";
  // A server that takes the connection but never answers it would hold the start forever.
  const linuxui::AnswerDeadline::Scope bound(deadline_, {openFailure_.c_str(), 1});
  display_.reset(Open());
  ::Display* d = display_.get();
  XInternAtoms(d, const_cast<char**>(AtomNames), static_cast<int>(atoms_.size()), False,
               atoms_.data());
  gc_ = XCreateGC(d, Root(), 0, nullptr);
  pixelsAsTheyAre_ = TakesPixelsAsTheyAre(d, Screen());
}

Connection::~Connection() {
  // XCloseDisplay waits for the server to take everything.
  const linuxui::AnswerDeadline::Scope bound(deadline_);
  keyboard_.reset();
  XFreeGC(display_.get(), gc_);
  display_.reset();
}

void Connection::Closer::operator()(::Display* D) const {
  XCloseDisplay(D);
}

int Connection::PixelsPerInch() {
  if (pixelsPerInch_ > 0) return pixelsPerInch_;
  pixelsPerInch_ = DesignPixelsPerInch;
  ::Display* d = display_.get();
  if (const char* xft = XGetDefault(d, "Xft", "dpi"); xft != nullptr && std::atof(xft) > 0) {
    pixelsPerInch_ = static_cast<int>(std::lround(std::atof(xft)));
  } else if (const int heightMm = DisplayHeightMM(d, Screen()); heightMm > 0) {
    pixelsPerInch_ =
        static_cast<int>(std::lround(DisplayHeight(d, Screen()) * MillimetresPerInch / heightMm));
  }
  return pixelsPerInch_;
}

void Connection::Register(SurfaceWindow& Window) {
  windows_.Add(Window);
}

void Connection::Forget(SurfaceWindow& Window) {
  windows_.Remove(Window);
  if (active_ == &Window) active_ = nullptr;
}

void Connection::Activate(SurfaceWindow* Window) {
  if (Window == active_) return;
  SurfaceWindow* previous = active_;
  active_ = Window;
  if (previous != nullptr) previous->Events().FocusChanged(false);
  if (Window != nullptr && active_ == Window) Window->Events().FocusChanged(true);
}

linuxui::KeyTranslation Connection::Translate(const XKeyEvent& Key) {
  if (!keyboard_) {
    // Read at the first key, not at start-up: the keymap is the biggest thing the server sends.
    const linuxui::AnswerDeadline::Scope bound(deadline_);
    keyboard_ = std::make_unique<linuxui::X11Keyboard>(display_.get());
    keyboard_->UseDetectableAutoRepeat();
  }
  return keyboard_->Translate(Key.keycode, Key.state);
}

bool Connection::IsRepeatRelease(const XKeyEvent& Release) {
  if (XEventsQueued(display_.get(), QueuedAfterReading) == 0) return false;
  XEvent next;
  XPeekEvent(display_.get(), &next);
  return next.type == KeyPress && next.xkey.keycode == Release.keycode &&
         next.xkey.time == Release.time && next.xkey.window == Release.window;
}

void Connection::Flush() {
  windows_.ForEachAlive([](SurfaceWindow& Window) { Window.PaintDamage(); });
  const linuxui::AnswerDeadline::Scope bound(deadline_);
  XFlush(display_.get());
}

bool Connection::PrepareToWait() {
  Flush();
  return XEventsQueued(display_.get(), QueuedAlready) == 0;
}

void Connection::Dispatch(bool) {
  // XPending reads what the socket has without blocking, but flushes first. The handling is
  // outside the bound: it may run a modal loop.
  for (;;) {
    XEvent event;
    {
      const linuxui::AnswerDeadline::Scope bound(deadline_);
      if (XPending(display_.get()) == 0) return;
      XNextEvent(display_.get(), &event);
    }
    Handle(event);
  }
}

void Connection::Handle(XEvent& Event) {
  switch (Event.type) {
    case MappingNotify:
      // A new layout (setxkbmap): read again at the next key.
      XRefreshKeyboardMapping(&Event.xmapping);
      if (Event.xmapping.request != MappingPointer) keyboard_.reset();
      return;
    case KeyRelease:
      if (IsRepeatRelease(Event.xkey)) return;
      break;
    case FocusIn:
    case FocusOut:
      if (!CountsForFocus(Event.xfocus)) return;
      break;
    default:
      break;
  }
  // A handful of windows: the list is the index.
  for (SurfaceWindow* window : windows_.All()) {
    if (window->Xid() == Event.xany.window) {
      window->Handle(Event);
      return;
    }
  }
}

}  // namespace vcl::x11
