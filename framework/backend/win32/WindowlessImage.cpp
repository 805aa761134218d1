/*
 * Copies, unscaled, only what both picture and bounds can hold: a picture 100 wide in bounds 60
 * wide loses its right 40 columns.
 */
#include "framework/backend/win32/WindowlessImage.h"

#include <algorithm>

namespace vcl::win32 {

void WindowlessImage::Paint(HDC Dc) const {
  if (!picture_) return;
  const int width = std::min<int>(bounds_.right - bounds_.left, picture_->Width());
  const int height = std::min<int>(bounds_.bottom - bounds_.top, picture_->Height());
  if (width <= 0 || height <= 0) return;
  BitBlt(Dc, bounds_.left, bounds_.top, width, height, picture_->Dc(), 0, 0, SRCCOPY);
}

}  // namespace vcl::win32
