#include "framework/backend/fltk/ImageView.h"

#include "framework/TImage.h"
#include "framework/backend/fltk/NoCurrentGroup.h"

namespace vcl::detail {

ImageView::ImageView(TImage& Image) : ControlView(Image) {
  const NoCurrentGroup detached;
  widget_ = std::make_unique<ImageWidget>(Image);
  widget_->hide();  // shown once it has a parent
}

ImageView::~ImageView() = default;

}  // namespace vcl::detail
