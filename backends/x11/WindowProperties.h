#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "backends/x11/Connection.h"
#include "framework/backend/Geometry.h"

// The X window's properties for the window manager, each set without a round trip.
namespace vcl::x11::properties {

// WM_NAME and _NET_WM_NAME.
void SetCaption(Connection& X, ::Window Xid, const std::string& Caption);

// For the task bar and window lists: WM_CLASS (instance and class both), WM_ICON_NAME and
// _NET_WM_ICON_NAME.
void SetApplication(Connection& X, ::Window Xid, const std::string& Title);

// _NET_WM_ICON: width, height, then 0xAARRGGBB pixels; nothing when Icon is empty.
void SetIcon(Connection& X, ::Window Xid, const std::vector<long>& Icon);

// WM_PROTOCOLS with WM_DELETE_WINDOW, so that the frame's close button asks; _NET_WM_PID.
void SetProtocols(Connection& X, ::Window Xid);

// WM_NORMAL_HINTS: the place asked for, kept by the window itself with its frame around it, and
// the size's range (a maximum of 0 leaves it open).
void SetSizeHints(Connection& X, ::Window Xid, const backend::Rect& Bounds, int MinWidth,
                  int MinHeight, int MaxWidth, int MaxHeight);

// WM_HINTS: the keyboard is taken; iconic or normal at the first map.
void SetStartHints(Connection& X, ::Window Xid, bool Iconic);

// Asks the window manager for a dialog's frame: a title bar with only the close button, no
// resizing, minimising or maximising (Motif hints, which the window managers still honour).
void SetDialogFrame(Connection& X, ::Window Xid);

// Asks the window manager to maximise the window (EWMH): before the first map through the
// property, afterwards through a request to the root window.
void RequestMaximized(Connection& X, ::Window Xid, bool Mapped);

}  // namespace vcl::x11::properties
