#include "backends/fltk/ImageView.h"

#include "framework/TImage.h"
#include "backends/fltk/NoCurrentGroup.h"

namespace vcl::fltk {

ImageView::ImageView(TImage& Image) : ControlView(Image) {
  const NoCurrentGroup detached;
  widget_ = std::make_unique<ImageWidget>(Image);
  widget_->hide();  // shown once it has a parent
  SetWidget(*widget_);
}

ImageView::~ImageView() = default;

void ImageView::Place() {
  const int x = widget_->x();
  const int y = widget_->y();
  const int w = widget_->w();
  const int h = widget_->h();
  ControlView::Place();
  // The area the image leaves, or newly covers, is the parent's to paint.
  if (widget_->x() != x || widget_->y() != y || widget_->w() != w || widget_->h() != h) {
    ControlView::Invalidate();
  }
}

void ImageView::Invalidate() {
  if (widget_->visible()) widget_->redraw();
}

}  // namespace vcl::fltk
