/*
 * Default view behaviour: children and placement are ignored, the origin is (0, 0).
 */
#include "framework/src/ControlView.h"
namespace vcl::detail {
void ControlView::AddChildWidget(Fl_Widget&) {}
void ControlView::ChildOrigin(int& X, int& Y) const {
  X = Y = 0;
}
void ControlView::Place() {}
}  // namespace vcl::detail
