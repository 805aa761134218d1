#pragma once

#include "framework/backend/win32/ContainerWindow.h"
#include "framework/backend/win32/ControlView.h"

namespace vcl {
class TImage;
}

namespace vcl::win32 {

// An image control's view: no window; the container paints the picture after erasing its
// background, 1:1 from the control's top-left corner and cut to the control's size.
class ImageView : public ControlView, public WindowlessChild {
 public:
  explicit ImageView(TImage& Image) : image_(Image) {}
  ~ImageView() override;

  void AttachTo(ContainerWindow* Container) override;
  void Place() override;
  void Invalidate() override;
  void Redraw() override { Invalidate(); }
  void TakeFocus() override {}
  bool HasFocus() const override { return false; }

  RECT Bounds() const override;
  void Paint(HDC Dc) const override;

 private:
  TImage& image_;
  ContainerWindow* container_ = nullptr;
};

}  // namespace vcl::win32
