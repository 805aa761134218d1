#pragma once

#include "backends/win32/ContainerWindow.h"
#include "backends/win32/ControlView.h"

namespace vcl {
class TImage;
}

namespace vcl::win32 {

// An image control's view: no window; the container paints the picture after erasing its
// background, 1:1 from the control's top-left corner and cut to the control's size.
class ImageView : public ControlView<backend::ControlView> {
 public:
  explicit ImageView(TImage& Image);
  ~ImageView() override;

  void Place() override;
  void Invalidate() override;
  void Redraw() override { Invalidate(); }
  void TakeFocus() override {}
  bool HasFocus() const override { return false; }

 private:
  RECT Bounds() const;
  void Paint(HDC Dc) const;

  TImage& image_;
  WindowlessChild windowless_;
};

}  // namespace vcl::win32
