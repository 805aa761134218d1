/*
 * Counts what the X server holds for the program, asking over a connection of its own so that the
 * counting does not add to the figures. ProgramOnX11 comes first, since the constructor throws
 * without a display or the X-Resource extension. Of then finds the client through the form's
 * window and sorts its resources by type name.
 */
#include "XServerResources.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <cstring>
#include <stdexcept>

#include "ObservedBackend.h"
#include "XWindows.h"
#include "backends/x11/Backend.h"
#include "backends/x11/SurfaceWindow.h"

namespace reliability {

std::ostream& operator<<(std::ostream& Out, const XResourceCounts& Counts) {
  return Out << "windows " << Counts.Windows << ", pixmaps " << Counts.Pixmaps << ", GCs "
             << Counts.Gcs << ", pictures " << Counts.Pictures << ", fonts " << Counts.Fonts
             << ", all " << Counts.All;
}

bool XServerResources::ProgramOnX11() {
  const fwtest::ObservedBackend* observed = fwtest::ObservedBackend::Installed();
  // The cast gives null for any other backend, so the answer is then false.
  return observed != nullptr && dynamic_cast<vcl::x11::Backend*>(&observed->Inner()) != nullptr;
}

void XServerResources::Closer::operator()(_XDisplay* D) const {
  XCloseDisplay(D);
}

XServerResources::XServerResources() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the X display");
  int event = 0;
  int error = 0;
  if (!XResQueryExtension(display_.get(), &event, &error)) {
    throw std::runtime_error("the X server has no X-Resource extension");
  }
}

XResourceCounts XServerResources::Of(const vcl::TForm& Form) const {
  ::Display* d = display_.get();
  const ::Window Xid = fwtest::XWindowOf(Form).Xid();
  int kinds = 0;
  XResType* types = nullptr;
  // An ID belonging to a client names that client, so this one window stands for everything its
  // connection created.
  if (XResQueryClientResources(d, Xid, &kinds, &types) == 0) {
    throw std::runtime_error("the X server lists no resources for that client");
  }
  XResourceCounts counts;
  for (int i = 0; i < kinds; ++i) {
    char* name = XGetAtomName(d, types[i].resource_type);
    const int count = static_cast<int>(types[i].count);
    // Added before the names are looked at, so growth in a type without its own field still shows:
    // 3 windows, 2 GCs and 1 cursor make All 6.
    counts.All += count;
    if (name == nullptr) continue;
    if (std::strcmp(name, "WINDOW") == 0) counts.Windows = count;
    if (std::strcmp(name, "PIXMAP") == 0) counts.Pixmaps = count;
    if (std::strcmp(name, "GC") == 0) counts.Gcs = count;
    if (std::strcmp(name, "PICTURE") == 0) counts.Pictures = count;
    if (std::strcmp(name, "FONT") == 0) counts.Fonts = count;
    XFree(name);
  }
  if (types != nullptr) XFree(types);
  return counts;
}

}  // namespace reliability
