/*
 * Gives drawn views their shared behaviour: a repaint covers just the part of the control that
 * shows, and focus is held by the form, so a view asks its form instead of keeping a flag.
 */
#include "framework/drawn/ControlView.h"

#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"
#include "framework/drawn/FormView.h"

namespace vcl::drawn {

template <class Interface>
backend::Point ControlView<Interface>::ChildOrigin() const {
  const backend::Rect bounds = Bounds();
  return {bounds.x, bounds.y};
}

template <class Interface>
void ControlView<Interface>::Invalidate() {
  Repaint(VisibleBounds());
}

template <class Interface>
void ControlView<Interface>::Redraw() {
  Repaint(VisibleBounds());
}

template <class Interface>
void ControlView<Interface>::TakeFocus() {
  if (FormView* form = Form()) form->Focus(this);
}

template <class Interface>
bool ControlView<Interface>::HasFocus() const {
  const FormView* form = Form();
  return form != nullptr && form->FocusedNode() == this;
}

// The template's bodies are in this source file, so an interface that a drawn view builds on must
// be instantiated here, or its users will not link.
template class ControlView<backend::ControlView>;
template class ControlView<backend::ButtonView>;
template class ControlView<backend::ScrollingView>;
template class ControlView<backend::FormView>;

}  // namespace vcl::drawn
