/*
 * Carries a control's position, visibility, repainting and focus over to its FLTK widget. Control
 * coordinates are relative to the parent's child origin, which is added before they reach FLTK.
 * The bodies live here rather than in the header, so the instantiations at the end supply them to
 * the derived views.
 */
#include "backends/fltk/ControlView.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <algorithm>

#include "framework/TForm.h"
#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"

namespace vcl::fltk {

template <class Interface>
void ControlView<Interface>::AttachChild(backend::ControlView&) {}

template <class Interface>
void ControlView<Interface>::DetachChild(backend::ControlView& Child) {
  // Removing a widget from its group does not delete it; its view still owns it.
  Fl_Widget& widget = Child.Native().Widget();
  if (widget.parent() != nullptr) widget.parent()->remove(widget);
}

template <class Interface>
backend::Point ControlView<Interface>::ChildOrigin() const {
  return {};
}

template <class Interface>
void ControlView<Interface>::Place() {
  // With a child origin of (2, 2), a control at Left 10, Top 5 lands at (12, 7). Negative sizes
  // become 0.
  Fl_Widget& widget = Widget();
  backend::Point origin;
  if (TWinControl* parent = control_.Parent()) origin = parent->View().ChildOrigin();
  widget.resize(origin.x + control_.Left(), origin.y + control_.Top(),
                std::max(0, control_.Width()), std::max(0, control_.Height()));
  // A control without a parent stays hidden even when its Visible is set.
  const bool shown = control_.Visible() && control_.Parent() != nullptr;
  if (shown && !widget.visible()) {
    widget.show();
  } else if (!shown && widget.visible()) {
    widget.hide();  // also takes the focus away from it
  }
}

// Damages the control's area in the parent, so that the background behind it is repainted too;
// Redraw touches the widget alone. Without a parent the widget redraws itself.
template <class Interface>
void ControlView<Interface>::Invalidate() {
  TWinControl* parent = control_.Parent();
  if (parent == nullptr) {
    Widget().redraw();
    return;
  }
  if (control_.Width() <= 0 || control_.Height() <= 0) return;
  const backend::Point origin = parent->View().ChildOrigin();
  parent->View().Native().Widget().damage(FL_DAMAGE_ALL, origin.x + control_.Left(),
                                          origin.y + control_.Top(), control_.Width(),
                                          control_.Height());
}

template <class Interface>
void ControlView<Interface>::Redraw() {
  Widget().redraw();
}

template <class Interface>
void ControlView<Interface>::TakeFocus() {
  Widget().take_focus();
}

// True only for this very widget: focus on a widget inside it does not count.
template <class Interface>
bool ControlView<Interface>::HasFocus() const {
  const Fl_Widget* focus = Fl::focus();
  return focus != nullptr && focus == &Widget();
}

// A view over another interface needs its own line here, or its ControlView methods will not link.
template class ControlView<backend::ControlView>;
template class ControlView<backend::ButtonView>;
template class ControlView<backend::ScrollingView>;
template class ControlView<backend::FormView>;

}  // namespace vcl::fltk
