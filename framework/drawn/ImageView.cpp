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
  const backend::Rect area = Intersection(bounds, Area);
  TPicture* picture = image_.Picture();
  const BitmapImage* pixels = picture->Empty() ? nullptr : picture->Bitmap()->Image();
  if (pixels == nullptr) {
    G.FillRect(area, ToRgb(image_.Color()));
    return;
  }
  // The part of the picture inside the control and the area; the colour only beside and below
  // it, so that a surface drawn in memory fills no pixel twice.
  const backend::Rect picturePart{bounds.x, bounds.y, std::min(bounds.w, picture->Width()),
                                  std::min(bounds.h, picture->Height())};
  const backend::Rect shown = Intersection(picturePart, area);
  G.FillRect(
      Intersection({picturePart.Right(), area.y, area.Right() - picturePart.Right(), area.h}, area),
      ToRgb(image_.Color()));
  G.FillRect(
      Intersection({area.x, picturePart.Bottom(), std::min(area.w, picturePart.Right() - area.x),
                    area.Bottom() - picturePart.Bottom()},
                   area),
      ToRgb(image_.Color()));
  if (shown.Empty()) return;
  G.DrawImage(*pixels, shown.Moved(-bounds.x, -bounds.y), {shown.x, shown.y});
}

}  // namespace vcl::drawn
