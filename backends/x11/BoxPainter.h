#pragma once

#include <X11/Xlib.h>

#include "backends/x11/Connection.h"
#include "framework/backend/PixelGraphics.h"
#include "framework/backend/SurfaceEvents.h"

namespace vcl::x11 {

// Has the core paint one box of a window (BoxGraphics), band by band, and puts what it drew on
// the window with an XPutImage each: memory of the band's size, or the picture's own memory
// where a picture covers the band. On a 24-bit true-colour screen the pixels go as they are;
// any other visual gets them converted.
void PaintBox(Connection& X, ::Window Xid, const backend::Rect& Box, backend::TextRasterizer& Text,
              backend::SurfaceEvents& Events);

}  // namespace vcl::x11
