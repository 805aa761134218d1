#pragma once

namespace vcl {

// The process entry behind main: opens the display, creates Application, calls WinMain
// and destroys the application with its forms. Returns the process exit code.
int ProgramEntry();

}  // namespace vcl
