#include "backends/wayland/LibdecorLibrary.h"

namespace vcl::wayland {

LibdecorLibrary::LibdecorLibrary() : library_("libdecor-0.so.0") {
#define IMAVIEW_SYMBOL(Name) library_.Bind(Name, #Name);
#include "backends/wayland/LibdecorLibrary.symbols"
#undef IMAVIEW_SYMBOL
}

const LibdecorLibrary& LibdecorLibrary::Get() {
  // A failed opening throws and is tried again at the next call.
  static const LibdecorLibrary library;
  return library;
}

}  // namespace vcl::wayland
