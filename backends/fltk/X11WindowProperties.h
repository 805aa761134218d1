#pragma once

#include <string>

class Fl_Window;

namespace vcl::fltk {

// For the task bar and window lists: WM_CLASS (instance and class both), WM_ICON_NAME and
// _NET_WM_ICON_NAME. Call right after the window is shown; FLTK would capitalise the class.
void SetApplicationProperties(Fl_Window& Window, const std::string& Title);

// Asks the window manager for a dialog's frame: a title bar with only the close button, no
// resizing, minimising or maximising (Motif hints, which the window managers still honour).
void SetDialogFrame(Fl_Window& Window);

// Asks the window manager to maximise a shown window (EWMH).
void RequestMaximized(Fl_Window& Window);

}  // namespace vcl::fltk
