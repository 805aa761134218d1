#pragma once

#include "framework/backend/win32/ChildView.h"
#include "framework/backend/win32/ContainerWindow.h"

namespace vcl {
class TImage;
}

namespace vcl::win32 {

// An image control's view: no window; the container paints the picture after erasing its
// background, 1:1 from the control's top-left corner and cut to the control's size.
class ImageControlView : public ChildView, public WindowlessChild {
 public:
  explicit ImageControlView(TImage& Image) : image_(Image) {}
  ~ImageControlView() override;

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
