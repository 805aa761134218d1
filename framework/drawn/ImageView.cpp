#include "framework/drawn/ImageView.h"

#include <algorithm>

#include "framework/TBitmap.h"
#include "framework/TImage.h"
#include "framework/TPicture.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/drawn/ClassicLook.h"

namespace vcl::drawn {

ImageView::ImageView(TImage& Image) : ControlView(Image), image_(Image) {}

void ImageView::Paint(backend::GraphicsDriver& G, const backend::Rect& Area) {
  const backend::Rect bounds = Bounds();
  G.FillRect(Intersection(bounds, Area), ToRgb(image_.Color()));
  TPicture* picture = image_.Picture();
  if (picture->Empty()) return;
  const BitmapImage* pixels = picture->Bitmap()->Image();
  if (pixels == nullptr) return;
  // The part of the picture inside the control and the area.
  const backend::Rect shown = Intersection(
      {bounds.x, bounds.y, std::min(bounds.w, picture->Width()), std::min(bounds.h, picture->Height())},
      Area);
  if (shown.Empty()) return;
  G.DrawImage(*pixels, shown.Moved(-bounds.x, -bounds.y), {shown.x, shown.y});
}

}  // namespace vcl::drawn
