#include "backends/win32/ImageView.h"

#include <algorithm>

#include "backends/win32/GdiHandles.h"
#include "framework/BitmapImage.h"
#include "framework/TBitmap.h"
#include "framework/TImage.h"
#include "framework/TPicture.h"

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
  if (!image_.Visible()) return;
  const RECT bounds = Bounds();
  const BitmapImage* picture =
      image_.Picture()->Empty() ? nullptr : image_.Picture()->Bitmap()->Image();
  const int width = picture != nullptr ? std::min(image_.Width(), picture->Width()) : 0;
  const int height = picture != nullptr ? std::min(image_.Height(), picture->Height()) : 0;
  // What the picture leaves of the control, right of it and below it, in the control's colour.
  const RECT right{bounds.left + width, bounds.top, bounds.right, bounds.top + height};
  const RECT below{bounds.left, bounds.top + height, bounds.right, bounds.bottom};
  if (!IsRectEmpty(&right) || !IsRectEmpty(&below)) {
    const UniqueBrush brush(CreateSolidBrush(ResolveColour(image_.Color())));
    FillRect(Dc, &right, brush.get());
    FillRect(Dc, &below, brush.get());
  }
  if (picture != nullptr) {
    BitBlt(Dc, bounds.left, bounds.top, width, height, picture->Dc(), 0, 0, SRCCOPY);
  }
}

}  // namespace vcl::win32
