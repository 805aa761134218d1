/*
 * Asks the bitmap on each call, because a write may replace its image.
 */
#include "framework/TCanvas.h"

#include "framework/TBitmap.h"

namespace vcl {

HDC TCanvas::Handle() {
  return bitmap_ != nullptr ? bitmap_->CanvasHandle() : nullptr;
}

}  // namespace vcl
