/*
 * Builds the scroll box's group widget, hands it to the scrolling base as the container for bars
 * and children, and reports the area inside the sunken edge.
 */
#include "backends/fltk/ScrollBoxView.h"

#include <algorithm>

#include "framework/TScrollBox.h"
#include "backends/fltk/NoCurrentGroup.h"
#include "backends/fltk/SystemColors.h"

namespace vcl::fltk {

ScrollBoxView::ScrollBoxView(TScrollBox& Box) : ScrollingView(Box), box_(Box) {
  const NoCurrentGroup detached;
  widget_ = std::make_unique<ScrollBoxWidget>(*this);
  widget_->hide();  // shown once it has a parent
  SetGroup(*widget_);
}

ScrollBoxView::~ScrollBoxView() {
  widget_.reset();
}

backend::Rect ScrollBoxView::InnerBox() const {
  return {widget_->x() + ClientEdge, widget_->y() + ClientEdge,
          std::max(0, widget_->w() - 2 * ClientEdge), std::max(0, widget_->h() - 2 * ClientEdge)};
}

void ScrollBoxView::Place() {
  // InnerBox reads the widget's box, so the base placement runs before the contents are laid out.
  ControlView::Place();
  PlaceContents();
}

}  // namespace vcl::fltk
