#pragma once

#include "backends/win32/ContainerWindow.h"
#include "backends/win32/ControlView.h"

namespace vcl {
class TImage;
}

namespace vcl::win32 {

// An image control's view: no window; the container paints it after erasing its background:
// the picture 1:1 from the control's top-left corner, cut to the control's size, and what the
// picture leaves of the control in the control's colour.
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
