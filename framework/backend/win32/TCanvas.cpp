#include "framework/TCanvas.h"

#include "framework/TBitmap.h"
#include "framework/backend/win32/BitmapImage.h"

namespace vcl {

TCanvas::TCanvas(TBitmap* Owner)
    : bitmap_(Owner), context_(std::make_unique<backend::CanvasContext>()) {}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  auto& image = bitmap_->image_;
  if (!image) return nullptr;
  // Whoever asks for the handle may draw: a shared image is copied first.
  if (image.use_count() > 1) {
    image = std::make_shared<backend::BitmapImage>(*image, image->Width(), image->Height());
  }
  return image->Dc();
}

}  // namespace vcl
