#pragma once

namespace vcl::fltk {

// Connects to the X display, without an input method, and hands it to FLTK. A program that
// cannot get one says so on standard error and exits with 1; a display lost later ends the
// program with 0 after a line on standard error; X errors are warnings.
void OpenDisplay();

}  // namespace vcl::fltk
