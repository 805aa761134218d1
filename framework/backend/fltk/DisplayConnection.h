#pragma once

namespace vcl {

// Opens the X display for FLTK and replaces FLTK's fatal-error hook and Xlib's I/O error
// handler, which would call exit(1) behind our back:
// - no display at all: prints "imaview: cannot open display <name>" on standard error and
//   exits with 1, since no box can say it and a failed start must not look like success;
// - the display lost later, or any other fatal FLTK error: a line on standard error, then
//   exit code 0 after what cleanup is still possible (the exit handlers; X is gone).
void OpenDisplay();

}  // namespace vcl
