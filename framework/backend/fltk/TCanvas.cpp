/*
 * Hands out a bitmap's device context, after HandleNeeded has prepared the image for writing and
 * refreshed the context.
 */
#include "framework/TCanvas.h"

#include "framework/TBitmap.h"
#include "framework/backend/fltk/DeviceContext.h"

namespace vcl {

TCanvas::TCanvas(TBitmap* Owner)
    : bitmap_(Owner), context_(std::make_unique<backend::CanvasContext>()) {}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  if (bitmap_ != nullptr) bitmap_->HandleNeeded();
  return &context_->dc;
}

}  // namespace vcl
