#pragma once

#include <memory>

#include "framework/backend/Backend.h"

namespace vcl::backend {

// The backend the program runs on here, picked when it starts, its display open: Win32 on
// Windows; on Linux Wayland where WAYLAND_DISPLAY names a compositor that answers, else X11
// (Xlib). A program with no display ends here with a line on standard error naming what it
// tried, and exit code 1.
std::unique_ptr<Backend> PickBackend();

}  // namespace vcl::backend
