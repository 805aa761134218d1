/*
 * Implements the framework's bitmap functions with GDI, where each image carries its own device
 * context and pixel access and canvas drawing both go through it.
 */
#include "backends/win32/BitmapImage.h"

#include "framework/backend/Bitmaps.h"

namespace vcl::backend {

std::shared_ptr<BitmapImage> CreateBitmapImage(int Width, int Height) {
  return std::make_shared<BitmapImage>(Width, Height);
}

std::shared_ptr<BitmapImage> ResizeBitmapImage(const BitmapImage& Image, int Width, int Height) {
  return std::make_shared<BitmapImage>(Image, Width, Height);
}

// The resizing constructor given the image's own size, so the copy has pixels separate from the
// original's.
std::shared_ptr<BitmapImage> CopyBitmapImage(const BitmapImage& Image) {
  return std::make_shared<BitmapImage>(Image, Image.Width(), Image.Height());
}

// GetPixel gives CLR_INVALID for a point outside the bitmap.
COLORREF ImagePixel(const BitmapImage& Image, int X, int Y) {
  return GetPixel(Image.Dc(), X, Y);
}

void SetImagePixel(BitmapImage& Image, int X, int Y, COLORREF Colour) {
  ::SetPixel(Image.Dc(), X, Y, Colour);
}

std::shared_ptr<CanvasContext> CreateCanvasContext() {
  return std::make_shared<CanvasContext>();
}

// GDI's device context is the image's own: a handle given out before keeps drawing on it.
HDC BindCanvasContext(CanvasContext&, BitmapImage* Image) {
  return Image != nullptr ? Image->Dc() : nullptr;
}

}  // namespace vcl::backend
