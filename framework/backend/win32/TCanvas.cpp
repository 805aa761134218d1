#include "framework/TCanvas.h"

#include "framework/TBitmap.h"
#include "framework/backend/win32/BitmapImage.h"

namespace vcl {

TCanvas::TCanvas(TBitmap* Owner)
    : bitmap_(Owner), context_(std::make_unique<backend::CanvasContext>()) {}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  // Whoever asks for the handle may draw: the bitmap copies a shared image first.
  bitmap_->HandleNeeded();
  return bitmap_->image_ ? bitmap_->image_->Dc() : nullptr;
}

}  // namespace vcl
