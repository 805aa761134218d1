#pragma once

#include <memory>

#include "framework/backend/win32/ContainerWindow.h"
#include "framework/backend/win32/ScreenBitmap.h"

namespace vcl::win32 {

// An image control: no window, painted by its container after the background, the picture
// 1:1 from the control's top-left corner, cut to the control's size.
class WindowlessImage : public WindowlessChild {
 public:
  RECT Bounds() const override { return bounds_; }
  void Paint(HDC Dc) const override;

  // Bounds are in the container's client coordinates, scrolling included.
  void SetBounds(const RECT& Bounds) { bounds_ = Bounds; }
  // The picture's image, shared with the bitmap it came from; null draws nothing.
  void SetPicture(std::shared_ptr<const ScreenBitmap> Picture) { picture_ = std::move(Picture); }

 private:
  RECT bounds_{};
  std::shared_ptr<const ScreenBitmap> picture_;
};

}  // namespace vcl::win32
