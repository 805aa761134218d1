#pragma once

#include "framework/backend/ControlView.h"
#include "framework/drawn/ControlView.h"

namespace vcl {
class TImage;
}

namespace vcl::drawn {

// An image drawn by the core: its area erased to the background, then the picture 1:1 from the
// top-left corner, clipped to the control (no double buffering).
class ImageView : public ControlView<backend::ControlView> {
 public:
  explicit ImageView(TImage& Image);

  void Paint(backend::GraphicsDriver& G, const backend::Rect& Area) override;

 private:
  TImage& image_;
};

}  // namespace vcl::drawn
