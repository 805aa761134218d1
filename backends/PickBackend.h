#pragma once

#include <memory>

#include "framework/backend/Backend.h"

namespace vcl::backend {

// The backend the program runs on here, picked when it starts, its display open: Win32 on
// Windows; on Linux X11 (Xlib). A program with no display ends here with a line on
// standard error and exit code 1.
std::unique_ptr<Backend> PickBackend();

}  // namespace vcl::backend
