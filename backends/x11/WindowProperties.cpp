/*
 * Tells the window manager about a window through its X properties and hints. Text and arrays of
 * longs go through two local helpers, which replace the property's old value, while protocols,
 * size and start hints go through Xlib's own setters. Nothing is remembered between calls: the
 * caller passes the connection and the window, and the connection supplies the atoms that Xlib
 * does not predefine.
 */
#include "backends/x11/WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

// Last: Xlib's names, from here on calls into libX11 opened at run time.
#include "XlibCalls.h"

namespace vcl::x11::properties {
namespace {

// Format 8 makes the count one of bytes. It comes from size(), so NULs inside Value are sent too,
// which WM_CLASS relies on.
void SetText(Connection& X, ::Window Xid, ::Atom Property, ::Atom Type, const std::string& Value) {
  XChangeProperty(X.Get(), Xid, Property, Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Value.data()),
                  static_cast<int>(Value.size()));
}

// Format-32 properties are C longs in Xlib, whatever their size on the wire.
void SetLongs(Connection& X, ::Window Xid, ::Atom Property, ::Atom Type, const long* Values,
              int Count) {
  // Count is in longs, not bytes: Xlib steps through the array by sizeof(long) and sends 32 bits
  // of each.
  XChangeProperty(X.Get(), Xid, Property, Type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Values), Count);
}

}  // namespace

void SetCaption(Connection& X, ::Window Xid, const std::string& Caption) {
  // WM_NAME is predefined: no round trip to look it up. Latin-1 by the book; window managers
  // read _NET_WM_NAME first.
  SetText(X, Xid, XA_WM_NAME, XA_STRING, Caption);
  SetText(X, Xid, X.AtomOf(AtomName::NetWmName), X.AtomOf(AtomName::Utf8String), Caption);
}

void SetApplication(Connection& X, ::Window Xid, const std::string& Title) {
  // Instance and class, each NUL-terminated.
  std::string wmClass = Title;
  // Appended as a character, since the literal "\0" would add nothing. Title "Ab" gives six bytes:
  // A, b, NUL, A, b, NUL.
  wmClass += '\0';
  wmClass += Title;
  wmClass += '\0';
  SetText(X, Xid, XA_WM_CLASS, XA_STRING, wmClass);
  SetText(X, Xid, XA_WM_ICON_NAME, XA_STRING, Title);
  SetText(X, Xid, X.AtomOf(AtomName::NetWmIconName), X.AtomOf(AtomName::Utf8String), Title);
}

void SetIcon(Connection& X, ::Window Xid, const std::vector<long>& Icon) {
  // An empty icon leaves the property as it is; it does not remove an icon set earlier.
  if (Icon.empty()) return;
  SetLongs(X, Xid, X.AtomOf(AtomName::NetWmIcon), XA_CARDINAL, Icon.data(),
           static_cast<int>(Icon.size()));
}

void SetProtocols(Connection& X, ::Window Xid) {
  ::Atom protocols[] = {X.AtomOf(AtomName::WmDeleteWindow)};
  XSetWMProtocols(X.Get(), Xid, protocols, 1);
  const long pid = static_cast<long>(getpid());
  // The address of a local will do: Xlib copies the data before the call returns.
  SetLongs(X, Xid, X.AtomOf(AtomName::NetWmPid), XA_CARDINAL, &pid, 1);
}

void SetSizeHints(Connection& X, ::Window Xid, const backend::Rect& Bounds, int MinWidth,
                  int MinHeight, int MaxWidth, int MaxHeight) {
  XSizeHints hints{};
  // Only fields whose flag is set count. USPosition marks the place as the user's choice, which
  // window managers tend to respect more than a program's.
  hints.flags = USPosition | PPosition | PSize | PMinSize | PWinGravity;
  hints.x = Bounds.x;
  hints.y = Bounds.y;
  hints.width = Bounds.w;
  hints.height = Bounds.h;
  hints.min_width = MinWidth;
  hints.min_height = MinHeight;
  // Both limits must be positive: 300 by 0 sets no maximum at all.
  if (MaxWidth > 0 && MaxHeight > 0) {
    hints.flags |= PMaxSize;
    hints.max_width = MaxWidth;
    hints.max_height = MaxHeight;
  }
  // With static gravity the position means the client area's corner, so adding the frame does not
  // shift the contents.
  hints.win_gravity = StaticGravity;
  XSetWMNormalHints(X.Get(), Xid, &hints);
}

void SetStartHints(Connection& X, ::Window Xid, bool Iconic) {
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = Iconic ? IconicState : NormalState;
  XSetWMHints(X.Get(), Xid, &hints);
}

void SetDialogFrame(Connection& X, ::Window Xid) {
  // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
  constexpr long FunctionsAndDecorations = 1 | 2;
  // Bit 1 would mean "all except those listed" in both masks, so it stays out: 4 | 32 allows just
  // moving and closing.
  constexpr long MoveAndClose = 4 | 32;
  constexpr long BorderTitleAndMenu = 2 | 8 | 16;
  const long hints[5] = {FunctionsAndDecorations, MoveAndClose, BorderTitleAndMenu, 0, 0};
  const ::Atom motif = X.AtomOf(AtomName::MotifWmHints);
  SetLongs(X, Xid, motif, motif, hints, 5);
}

void RequestMaximized(Connection& X, ::Window Xid, bool Mapped) {
  const ::Atom state = X.AtomOf(AtomName::NetWmState);
  const ::Atom vertical = X.AtomOf(AtomName::NetWmStateMaximizedVert);
  const ::Atom horizontal = X.AtomOf(AtomName::NetWmStateMaximizedHorz);
  // The window manager reads the property when the window is first mapped. After that it maintains
  // the property itself, so a change has to be requested by message.
  if (!Mapped) {
    const long both[] = {static_cast<long>(vertical), static_cast<long>(horizontal)};
    // The call replaces the whole list, so both directions go in together.
    SetLongs(X, Xid, state, XA_ATOM, both, 2);
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Xid;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
  event.xclient.data.l[1] = static_cast<long>(vertical);
  event.xclient.data.l[2] = static_cast<long>(horizontal);
  event.xclient.data.l[3] = 1;  // from a normal application
  // The root window receives it, with the masks that window managers listen on; the event's window
  // field says which window is meant.
  XSendEvent(X.Get(), X.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace vcl::x11::properties
