#include "framework/backend/Platform.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vcl::backend {

namespace {

// std::exit still flushes the standard streams and runs the exit handlers; should one of them
// touch the dead display and land here again, leave at once.
[[noreturn]] void Leave() {
  static bool leaving = false;
  if (leaving) std::_Exit(0);
  leaving = true;
  std::exit(0);
}

int OnIOError(Display*) {
  std::fputs("imaview: lost the connection to the display\n", stderr);
  Leave();
}

void OnFatal(const char* Format, ...) {
  if (fl_display == nullptr) {  // FLTK's own XOpenDisplay failed
    std::fprintf(stderr, "imaview: cannot open display %s\n", XDisplayName(nullptr));
    std::exit(1);
  }
  std::fputs("imaview: ", stderr);
  va_list arguments;
  va_start(arguments, Format);
  std::vfprintf(stderr, Format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  Leave();
}

}  // namespace

// Replaces FLTK's fatal-error hook and Xlib's I/O error handler, which would call exit(1)
// behind our back:
// - no display at all: prints "imaview: cannot open display <name>" on standard error and
//   exits with 1, since no box can say it and a failed start must not look like success;
// - the display lost later, or any other fatal FLTK error: a line on standard error, then
//   exit code 0 after what cleanup is still possible (the exit handlers; X is gone).
void OpenDisplay() {
  Fl::fatal = OnFatal;
  // FLTK's own opening also sets the locale for input and its X error handlers.
  fl_open_display();
  // It installs its I/O error handler while opening, so ours goes in after.
  XSetIOErrorHandler(OnIOError);
}

}  // namespace vcl::backend
