#include "backends/x11/Xlib.h"

namespace vcl::x11 {

Xlib::Xlib() : library_("libX11.so.6") {
#define IMAVIEW_SYMBOL(Name) library_.Bind(Name, #Name);
#include "backends/x11/Xlib.symbols"
#undef IMAVIEW_SYMBOL
}

const Xlib& Xlib::Get() {
  // A failed opening throws and is tried again at the next call.
  static const Xlib library;
  return library;
}

}  // namespace vcl::x11
