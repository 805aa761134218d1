#include "backends/win32/ImageView.h"

#include <algorithm>

#include "framework/TBitmap.h"
#include "framework/TImage.h"
#include "framework/TPicture.h"
#include "backends/win32/BitmapImage.h"

namespace vcl::win32 {

ImageView::ImageView(TImage& Image)
    : image_(Image), windowless_([this] { return Bounds(); }, [this](HDC Dc) { Paint(Dc); }) {
  Native().SetWindowless(windowless_);
}

ImageView::~ImageView() {
  Native().AttachTo(nullptr);  // out of the container's list before the painter goes
}

void ImageView::Place() {
  // The control asks for its old and new areas to be repainted itself.
}

void ImageView::Invalidate() {
  ContainerWindow* container = Native().Container();
  if (container != nullptr && image_.Visible()) container->InvalidateArea(Bounds());
}

RECT ImageView::Bounds() const {
  return RECT{image_.Left(), image_.Top(), image_.Left() + image_.Width(),
              image_.Top() + image_.Height()};
}

void ImageView::Paint(HDC Dc) const {
  if (!image_.Visible() || image_.Picture()->Empty()) return;
  const backend::BitmapImage* picture = image_.Picture()->Bitmap()->Image();
  if (picture == nullptr) return;
  const int width = std::min(image_.Width(), picture->Width());
  const int height = std::min(image_.Height(), picture->Height());
  BitBlt(Dc, image_.Left(), image_.Top(), width, height, picture->Dc(), 0, 0, SRCCOPY);
}

}  // namespace vcl::win32
