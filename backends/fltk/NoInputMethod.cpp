// FLTK 1.3 opens an input method with every display it is given. The program takes no text,
// only keys, which FLTK decodes from their key symbols without one, in any locale and with any
// keyboard layout. Even an input method that is not there costs Xlib's locale and input-method
// code, some 190 kB resident and a few ms at start-up; in a UTF-8 locale a found one parses the
// whole Compose table (about 25 ms and 0.5 MB). The link (--wrap=XOpenIM, CMakeLists.txt) sends
// FLTK's call here, and FLTK goes on as it does when there is none. Its own file, so that the
// link takes it into every program that has FLTK and nothing more with it.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

extern "C" XIM __wrap_XOpenIM(Display*, XrmDatabase, char*, char*) {
  return nullptr;
}
