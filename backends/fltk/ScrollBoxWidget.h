#pragma once

#include <FL/Fl_Group.H>

#include "backends/fltk/ContainerWidget.h"

namespace vcl::fltk {

class ScrollBoxView;

// The scroll box's group: it holds the focus itself and draws the sunken edge.
class ScrollBoxWidget : public ContainerWidget<Fl_Group, backend::ScrollingView> {
 public:
  explicit ScrollBoxWidget(ScrollBoxView& View);
  int handle(int Event) override;

 protected:
  void DrawFrame() override;

 private:
  ScrollBoxView& boxView_;
};

}  // namespace vcl::fltk
