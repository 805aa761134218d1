#pragma once

#include "framework/Windows.h"

namespace vcl {

// The process entry behind main: opens the display, creates Application, calls WinMain with
// Instance (the module's, where the platform has one) and the show state the process was
// launched with, and destroys the application with its forms. Returns the process exit code.
int ProgramEntry(HINSTANCE Instance = nullptr, int LaunchShowState = SW_SHOWDEFAULT);

}  // namespace vcl
