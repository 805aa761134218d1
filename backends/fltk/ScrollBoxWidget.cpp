#include "backends/fltk/ScrollBoxWidget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "framework/TScrollBox.h"
#include "framework/backend/CoreEvents.h"
#include "backends/fltk/ScrollBoxView.h"
#include "backends/fltk/SystemColors.h"

namespace vcl::fltk {

ScrollBoxWidget::ScrollBoxWidget(ScrollBoxView& View)
    : ContainerWidget<Fl_Group, backend::ScrollingView>(View, 0, 0, 1, 1), boxView_(View) {}

int ScrollBoxWidget::handle(int Event) {
  switch (Event) {
    case FL_FOCUS:
      // The box itself holds the focus (reached with the arrow keys); nothing shows it.
      backend::CoreEvents::FocusReceived(boxView_.Box());
      return 1;
    case FL_UNFOCUS:
      return 1;
    case FL_KEYBOARD:
      return 0;  // no keyboard scrolling; Enter and Space do nothing
    default:
      return ContainerWidget<Fl_Group, backend::ScrollingView>::handle(Event);
  }
}

void ScrollBoxWidget::DrawFrame() {
  const int l = x();
  const int t = y();
  const int r = x() + w() - 1;
  const int b = y() + h() - 1;
  // Outer ring: shadow above/left, highlight below/right; inner ring: dark shadow, light.
  fl_color(ToFlColor(clBtnShadow));
  fl_xyline(l, t, r);
  fl_yxline(l, t, b);
  fl_color(ToFlColor(clBtnHighlight));
  fl_xyline(l, b, r);
  fl_yxline(r, t, b);
  fl_color(ToFlColor(cl3DDkShadow));
  fl_xyline(l + 1, t + 1, r - 1);
  fl_yxline(l + 1, t + 1, b - 1);
  fl_color(ToFlColor(cl3DLight));
  fl_xyline(l + 1, b - 1, r - 1);
  fl_yxline(r - 1, t + 1, b - 1);
}

}  // namespace vcl::fltk
