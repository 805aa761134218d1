#pragma once

#include <memory>

#include "framework/Windows.h"
#include "framework/backend/Backend.h"

namespace vcl {

// The process entry behind main: installs Platform, the backend the program's entry picked
// (its display is open), creates Application, calls WinMain with Instance (the module's,
// where the platform has one) and the show state the process was launched with, and destroys
// the application with its forms. Returns the process exit code.
int ProgramEntry(std::unique_ptr<backend::Backend> Platform, HINSTANCE Instance = nullptr);

}  // namespace vcl
