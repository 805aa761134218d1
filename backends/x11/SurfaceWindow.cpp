#include "backends/x11/SurfaceWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>

#include "backends/x11/Backend.h"
#include "backends/x11/BoxPainter.h"
#include "backends/x11/Connection.h"
#include "backends/x11/WindowProperties.h"

// Last: Xlib's names, from here on calls into libX11 opened at run time.
#include "XlibCalls.h"

namespace vcl::x11 {
namespace {

constexpr long EventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                           ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                           FocusChangeMask;
constexpr unsigned PointerGrabMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// The X window's corner and size for a surface: where the frame's corner goes for a form or a
// dialog, the point in the parent's client area for a menu.
backend::Rect BoundsFor(const backend::SurfaceSpec& Spec, const backend::Rect& Client) {
  const int w = std::max(1, Client.w);
  const int h = std::max(1, Client.h);
  if (Spec.Role == backend::SurfaceRole::Popup) {
    backend::Point corner{Client.x, Client.y};
    if (const auto* parent = dynamic_cast<const SurfaceWindow*>(Spec.Parent)) {
      corner = {parent->Bounds().x + Client.x, parent->Bounds().y + Client.y};
    }
    return {corner.x, corner.y, w, h};
  }
  return {Client.x - Spec.Frame.Left, Client.y - Spec.Frame.Top, w, h};
}

::Window Create(Connection& X, const backend::SurfaceSpec& Spec, const backend::Rect& Bounds) {
  XSetWindowAttributes attributes{};
  // No background: the server leaves what is there until the core's paint comes.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.event_mask = EventMask;
  attributes.override_redirect = Spec.Role == backend::SurfaceRole::Popup ? True : False;
  return XCreateWindow(
      X.Get(), X.Root(), Bounds.x, Bounds.y, static_cast<unsigned>(Bounds.w),
      static_cast<unsigned>(Bounds.h), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect, &attributes);
}

backend::MouseButton ButtonOf(unsigned Button) {
  switch (Button) {
    case Button3:
      return backend::MouseButton::Right;
    case Button2:
      return backend::MouseButton::Middle;
    default:
      return backend::MouseButton::Left;
  }
}

}  // namespace

SurfaceWindow::SurfaceWindow(Backend& Owner, const backend::SurfaceSpec& Spec,
                             backend::SurfaceEvents& Events)
    : owner_(Owner),
      connection_(Owner.Display()),
      spec_(Spec),
      events_(Events),
      bounds_(BoundsFor(Spec, Spec.Client)) {
  xid_ = Create(connection_, spec_, bounds_);
  parent_ = connection_.Root();
  damage_.Resize(bounds_.w, bounds_.h);
  connection_.Register(*this);
  if (spec_.Role == backend::SurfaceRole::Popup) return;
  properties::SetProtocols(connection_, xid_);
  if (!spec_.Caption.empty()) properties::SetCaption(connection_, xid_, spec_.Caption);
  if (spec_.Role == backend::SurfaceRole::Dialog) {
    if (const auto* parent = dynamic_cast<const SurfaceWindow*>(spec_.Parent)) {
      XSetTransientForHint(connection_.Get(), xid_, parent->Xid());
    }
    properties::SetDialogFrame(connection_, xid_);
  }
  KeepSizeHints();
}

SurfaceWindow::~SurfaceWindow() {
  connection_.Forget(*this);
  if (spec_.Role == backend::SurfaceRole::Popup && shown_) {
    XUngrabKeyboard(connection_.Get(), CurrentTime);
    XUngrabPointer(connection_.Get(), CurrentTime);
  }
  XDestroyWindow(connection_.Get(), xid_);
}

::Display* SurfaceWindow::XDisplay() const {
  return connection_.Get();
}

void SurfaceWindow::KeepSizeHints() {
  switch (spec_.Role) {
    case backend::SurfaceRole::Form:
      // A small minimum and no maximum: the window manager offers resizing and maximising.
      properties::SetSizeHints(connection_, xid_, bounds_, std::max(1, spec_.MinWidth),
                               std::max(1, spec_.MinHeight), 0, 0);
      break;
    case backend::SurfaceRole::Dialog:
      properties::SetSizeHints(connection_, xid_, bounds_, bounds_.w, bounds_.h, bounds_.w,
                               bounds_.h);
      break;
    case backend::SurfaceRole::Popup:
      break;
  }
}

void SurfaceWindow::Show(ShowState State) {
  // The icon's property may fill Xlib's buffer; a menu's grabs are round trips.
  std::optional<linuxui::AnswerDeadline::Scope> bound(std::in_place, connection_.Deadline());
  ::Display* d = connection_.Get();
  if (placeAtMap_) {
    XMoveResizeWindow(d, xid_, bounds_.x, bounds_.y, static_cast<unsigned>(bounds_.w),
                      static_cast<unsigned>(bounds_.h));
    placeAtMap_ = false;
  }
  if (spec_.Role == backend::SurfaceRole::Popup) {
    XMapRaised(d, xid_);
    mapped_ = shown_ = true;
    Grab();
    return;
  }
  const bool first = !mapped_;
  if (first) {
    // The program's icon as it is now; mapped iconic, the window is not activated.
    properties::SetIcon(connection_, xid_, owner_.Icon());
    properties::SetStartHints(connection_, xid_, State == ShowState::MinimizedNoActivate);
    if (State == ShowState::Maximized) properties::RequestMaximized(connection_, xid_, false);
  } else if (State == ShowState::Maximized) {
    properties::RequestMaximized(connection_, xid_, true);
  }
  XMapRaised(d, xid_);
  mapped_ = shown_ = true;
  if (first) XFlush(d);
  bound.reset();
  // The fonts' configuration is read while the server maps the window and exposes it.
  if (first) owner_.Text().Prepare();
  // The window takes the core's keyboard as it appears, as a window manager gives it X's;
  // minimised without activation, it does not.
  if (State != ShowState::MinimizedNoActivate) connection_.Activate(this);
}

void SurfaceWindow::Grab() {
  // Every press, move and key comes here until the menu goes, in its coordinates.
  ::Display* d = connection_.Get();
  XGrabPointer(d, xid_, False, PointerGrabMask, GrabModeAsync, GrabModeAsync, None, None,
               CurrentTime);
  XGrabKeyboard(d, xid_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
}

void SurfaceWindow::Hide() {
  if (!shown_) return;
  ::Display* d = connection_.Get();
  if (spec_.Role == backend::SurfaceRole::Popup) {
    XUngrabKeyboard(d, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    XUnmapWindow(d, xid_);
  } else {
    XWithdrawWindow(d, xid_, connection_.Screen());  // also from the iconic state
  }
  shown_ = mapped_ = viewable_ = false;
  damage_.Clear();
  if (connection_.Active() == this) connection_.Activate(nullptr);
}

void SurfaceWindow::SetCaption(const std::string& Caption) {
  properties::SetCaption(connection_, xid_, Caption);
}

void SurfaceWindow::SetApplicationIdentity(const std::string& Title, const std::string&) {
  // The window's class and icon name carry the title, as the desktop entry's StartupWMClass.
  properties::SetApplication(connection_, xid_, Title);
}

void SurfaceWindow::Place(const backend::Rect& Client) {
  const backend::Rect bounds = BoundsFor(spec_, Client);
  if (bounds == bounds_) return;
  const bool moves = bounds.x != bounds_.x || bounds.y != bounds_.y;
  const bool sizes = bounds.w != bounds_.w || bounds.h != bounds_.h;
  bounds_ = bounds;
  damage_.Resize(bounds_.w, bounds_.h);
  KeepSizeHints();
  // Before the first map the window takes its place when it maps: the server would report each
  // step back, out of date by then.
  if (!mapped_) {
    placeAtMap_ = true;
    return;
  }
  // Only what changes is asked for: the place a window manager reported, asked for again, is
  // taken as the frame's and moves the window.
  ::Display* d = connection_.Get();
  if (moves) XMoveWindow(d, xid_, bounds_.x, bounds_.y);
  if (sizes)
    XResizeWindow(d, xid_, static_cast<unsigned>(bounds_.w), static_cast<unsigned>(bounds_.h));
}

void SurfaceWindow::Invalidate(const backend::Rect& Area) {
  damage_.Add(Area);
}

void SurfaceWindow::PaintDamage() {
  if (!viewable_ || damage_.Empty()) return;
  for (const backend::Rect& area : damage_.Take()) {
    PaintBox(connection_, xid_, area, owner_.Text(), events_);
  }
}

void SurfaceWindow::Activate() {
  if (!shown_) return;
  if (spec_.Role != backend::SurfaceRole::Popup) XRaiseWindow(connection_.Get(), xid_);
  // An X window that is not viewable cannot take the keyboard.
  if (viewable_) XSetInputFocus(connection_.Get(), xid_, RevertToParent, CurrentTime);
  connection_.Activate(this);
}

backend::Rect SurfaceWindow::WorkArea() const {
  return owner_.ScreenArea().Moved(-bounds_.x, -bounds_.y);
}

int SurfaceWindow::PixelsPerInch() const {
  return connection_.PixelsPerInch();
}

void SurfaceWindow::Handle(const XEvent& Event) {
  switch (Event.type) {
    case Expose:
      viewable_ = true;
      damage_.Add({Event.xexpose.x, Event.xexpose.y, Event.xexpose.width, Event.xexpose.height});
      break;
    case ConfigureNotify: {
      const XConfigureEvent& c = Event.xconfigure;
      // The window manager's own notes, and those of a window on the root, are on the screen.
      Configured(c.x, c.y, c.width, c.height, c.send_event != 0 || parent_ == connection_.Root());
      break;
    }
    case ReparentNotify:
      parent_ = Event.xreparent.parent;
      break;
    case UnmapNotify:
      viewable_ = false;
      damage_.Clear();  // the next map exposes all of it
      break;
    case FocusIn:
      if (spec_.Role != backend::SurfaceRole::Popup) connection_.Activate(this);
      break;
    case FocusOut:
      if (connection_.Active() == this) connection_.Activate(nullptr);
      break;
    case KeyPress:
    case KeyRelease:
      Key(Event);
      break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      Pointer(Event);
      break;
    case ClientMessage:
      if (Event.xclient.message_type == connection_.AtomOf(AtomName::WmProtocols) &&
          static_cast<::Atom>(Event.xclient.data.l[0]) ==
              connection_.AtomOf(AtomName::WmDeleteWindow)) {
        events_.CloseRequested();
      }
      break;
    default:
      break;
  }
}

void SurfaceWindow::Configured(int X, int Y, int Width, int Height, bool RootCoordinates) {
  int x = X;
  int y = Y;
  if (!RootCoordinates) {
    const linuxui::AnswerDeadline::Scope bound(connection_.Deadline());
    ::Window child = 0;
    XTranslateCoordinates(connection_.Get(), xid_, connection_.Root(), 0, 0, &x, &y, &child);
  }
  const bool sized = Width != bounds_.w || Height != bounds_.h;
  const bool moved = x != bounds_.x || y != bounds_.y;
  bounds_ = {x, y, Width, Height};
  damage_.Resize(Width, Height);
  if (sized) events_.Resized(Width, Height);
  if (moved) events_.Moved({x + spec_.Frame.Left, y + spec_.Frame.Top});
}

void SurfaceWindow::Key(const XEvent& Event) {
  const linuxui::KeyTranslation key = connection_.Translate(Event.xkey);
  if (Event.type == KeyPress) {
    events_.KeyDown(key.Key, key.Shift);
  } else {
    events_.KeyUp(key.Key, key.Shift);
  }
}

void SurfaceWindow::Pointer(const XEvent& Event) {
  if (Event.type == MotionNotify) {
    events_.PointerMoved({Event.xmotion.x, Event.xmotion.y});
    return;
  }
  const XButtonEvent& b = Event.xbutton;
  if (b.button > Button3) return;  // the wheel: nothing here scrolls by it
  if (Event.type == ButtonPress) {
    events_.PointerPressed({b.x, b.y}, ButtonOf(b.button));
  } else {
    events_.PointerReleased({b.x, b.y}, ButtonOf(b.button));
  }
}

}  // namespace vcl::x11
