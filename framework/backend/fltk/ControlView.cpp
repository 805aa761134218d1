/*
 * Carries a control's position, visibility and repaint requests over to its FLTK widget, and
 * reports focus to the form. Coordinates are relative to the parent control, so Place and
 * Invalidate both add the parent view's ChildOrigin.
 */
#include "framework/backend/fltk/ControlView.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <algorithm>

#include "framework/TForm.h"

namespace vcl::detail {

void ControlView::AddChildWidget(Fl_Widget&) {}

void ControlView::RemoveChildWidget(Fl_Widget& Child) {
  // A widget that was never put in a group has no parent to leave; remove does not delete the
  // child.
  if (Child.parent() != nullptr) Child.parent()->remove(Child);
}

void ControlView::ChildOrigin(int& X, int& Y) const {
  X = 0;
  Y = 0;
}

void ControlView::Place() {
  Fl_Widget& widget = Widget();
  int ox = 0;
  int oy = 0;
  if (TWinControl* parent = control_.Parent()) parent->View().ChildOrigin(ox, oy);
  // With an origin of 10 and a Left of 5 the widget lands at 15; negative sizes become 0.
  widget.resize(ox + control_.Left(), oy + control_.Top(), std::max(0, control_.Width()),
                std::max(0, control_.Height()));
  const bool shown = control_.Visible() && control_.Parent() != nullptr;
  if (shown && !widget.visible()) {
    widget.show();
  } else if (!shown && widget.visible()) {
    widget.hide();  // also takes the focus away from it
  }
}

void ControlView::Invalidate() {
  TWinControl* parent = control_.Parent();
  if (parent == nullptr) {
    Widget().redraw();
    return;
  }
  if (control_.Width() <= 0 || control_.Height() <= 0) return;
  int ox = 0;
  int oy = 0;
  parent->View().ChildOrigin(ox, oy);
  // Damages the parent over the control's area, so what lies behind is painted again too.
  parent->View().Widget().damage(FL_DAMAGE_ALL, ox + control_.Left(), oy + control_.Top(),
                                 control_.Width(), control_.Height());
}

void ControlView::NotifyFocus() {
  auto* control = dynamic_cast<TWinControl*>(&control_);
  TForm* form = control_.ParentForm();
  // A form is not reported to itself as its own focused control.
  if (control != nullptr && form != nullptr && form != control) form->ControlFocused(control);
}

}  // namespace vcl::detail
