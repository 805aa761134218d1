#include "backends/fltk/DisplayConnection.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace vcl::fltk {

namespace {

// std::exit still flushes the standard streams and runs the exit handlers; should one of them
// touch the dead display and land here again, leave at once.
[[noreturn]] void Leave() {
  static bool leaving = false;
  if (leaving) std::_Exit(0);
  leaving = true;
  std::exit(0);
}

[[noreturn]] void CannotOpenDisplay() {
  std::fprintf(stderr, "imaview: cannot open display %s\n", XDisplayName(nullptr));
  std::exit(1);
}

int OnIOError(Display*) {
  std::fputs("imaview: lost the connection to the display\n", stderr);
  Leave();
}

// Xlib's default handler would exit with 1; like FLTK's own, this one only warns.
int OnXError(Display* D, XErrorEvent* E) {
  char number[32];
  char request[128];
  char text[128];
  std::snprintf(number, sizeof number, "XRequest.%d", E->request_code);
  XGetErrorDatabaseText(D, "", number, number, request, sizeof request);
  XGetErrorText(D, E->error_code, text, sizeof text);
  Fl::warning("%s: %s 0x%lx", request, text, E->resourceid);
  return 0;
}

void OnFatal(const char* Format, ...) {
  if (fl_display == nullptr) CannotOpenDisplay();  // FLTK opened it and failed
  std::fputs("imaview: ", stderr);
  va_list arguments;
  va_start(arguments, Format);
  std::vfprintf(stderr, Format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  Leave();
}

void Silent(const char*, ...) {}

// The atoms FLTK's opening and its first window ask for one by one, each a round trip to the
// server, asked for here all in one; Xlib keeps them, so FLTK's own requests are answered at
// once. A name FLTK no longer asks for costs nothing but its place in the one request.
void InternFltkAtoms(Display* D) {
  static const char* const names[] = {"WM_DELETE_WINDOW",
                                      "WM_PROTOCOLS",
                                      "_MOTIF_WM_HINTS",
                                      "TARGETS",
                                      "CLIPBOARD",
                                      "TIMESTAMP",
                                      "PRIMARY_TIMESTAMP",
                                      "CLIPBOARD_TIMESTAMP",
                                      "XdndAware",
                                      "XdndSelection",
                                      "XdndEnter",
                                      "XdndTypeList",
                                      "XdndPosition",
                                      "XdndLeave",
                                      "XdndDrop",
                                      "XdndStatus",
                                      "XdndActionCopy",
                                      "XdndFinished",
                                      "text/uri-list",
                                      "text/plain;charset=UTF-8",
                                      "text/plain;charset=utf-8",
                                      "text/plain",
                                      "TEXT",
                                      "COMPOUND_TEXT",
                                      "UTF8_STRING",
                                      "image/bmp",
                                      "image/png",
                                      "INCR",
                                      "_NET_WM_PID",
                                      "_NET_WM_NAME",
                                      "_NET_WM_ICON_NAME",
                                      "_NET_SUPPORTING_WM_CHECK",
                                      "_NET_WM_STATE",
                                      "_NET_WM_STATE_FULLSCREEN",
                                      "_NET_WM_FULLSCREEN_MONITORS",
                                      "_NET_WORKAREA",
                                      "_NET_WM_ICON",
                                      "_NET_ACTIVE_WINDOW",
                                      "WM_LOCALE_NAME"};
  std::array<Atom, std::size(names)> atoms{};
  XInternAtoms(D, const_cast<char**>(names), static_cast<int>(atoms.size()), False, atoms.data());
}

}  // namespace

// Opens the display itself and hands it to FLTK, whose own opening would set the locale from
// the environment first; FLTK's attempt to open an input method then finds none
// (NoInputMethod.cpp). Here:
// - no display at all: prints "imaview: cannot open display <name>" on standard error and
//   exits with 1, since no box can say it and a failed start must not look like success;
// - X errors: a warning on standard error, as FLTK gives;
// - the display lost later, or any other fatal FLTK error: a line on standard error, then
//   exit code 0 after what cleanup is still possible (the exit handlers; X is gone).
void OpenDisplay() {
  Fl::fatal = OnFatal;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnIOError);
  if (fl_display != nullptr) return;  // open already: a second connection would replace it
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) CannotOpenDisplay();
  InternFltkAtoms(display);
  // FLTK warns that there is no input method; here that is on purpose.
  const auto warning = Fl::warning;
  Fl::warning = Silent;
  fl_open_display(display);
  Fl::warning = warning;
}

}  // namespace vcl::fltk
