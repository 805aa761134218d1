#include "backends/linux/X11KeyboardLibraries.h"

namespace vcl::linuxui {

X11KeyboardLibraries::X11KeyboardLibraries() {
#define IMAVIEW_SYMBOL(Library, Name) Library.Bind(Name, #Name);
#include "backends/linux/X11KeyboardLibraries.symbols"
#undef IMAVIEW_SYMBOL
}

const X11KeyboardLibraries& X11KeyboardLibraries::Get() {
  // A failed opening throws and is tried again at the next call.
  static const X11KeyboardLibraries libraries;
  return libraries;
}

}  // namespace vcl::linuxui
