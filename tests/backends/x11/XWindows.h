#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {
class TForm;
namespace backend {
class SurfaceWindow;
}
namespace x11 {
class Backend;
class SurfaceWindow;
}  // namespace x11
}  // namespace vcl

// What the X11 backend's tests and drivers reach of it: the backend and the X window behind a
// surface (under the tests' observed backend too), and what the X server holds for them.
namespace fwtest {

vcl::x11::Backend& X11Backend();
::Display* XDisplay();
const vcl::x11::SurfaceWindow& XWindowOf(const vcl::backend::SurfaceWindow& Surface);
const vcl::x11::SurfaceWindow& XWindowOf(const vcl::TForm& Form);

// Lets the backend handle what is pending, the server's exposes included, and draw, until the
// server has nothing more to say.
void Pump();

// A property of an X window as text (STRING / UTF8_STRING), or as atom names.
std::string TextProperty(::Window Xid, const char* Name);
std::vector<std::string> AtomProperty(::Window Xid, const char* Name);
// 0xRRGGBB pixels of a box of an X window, rows top-down.
std::vector<std::uint32_t> Pixels(::Window Xid, int X, int Y, int W, int H);

}  // namespace fwtest
