#pragma once

#include <X11/Xlib.h>

#include "backends/x11/Connection.h"
#include "framework/backend/PixelGraphics.h"
#include "framework/backend/SurfaceEvents.h"

namespace vcl::x11 {

// Has the core paint one box of a window into memory of the box's size, and puts it on the
// window with one XPutImage (the memory goes with the call: nothing stays resident between
// paints). On a 24-bit true-colour screen the pixels go as they are; any other visual gets
// them converted.
void PaintBox(Connection& X, ::Window Xid, const backend::Rect& Box,
              backend::TextRasterizer& Text, backend::SurfaceEvents& Events);

}  // namespace vcl::x11
