/*
 * Carries out placing, repainting and focus for controls with their own window, through the handle
 * that the derived view supplies. Place takes bounds and visibility from the control each time, so
 * it has to be called again after either changes.
 */
#include "backends/win32/WindowedControlView.h"

#include "backends/win32/GdiFont.h"
#include "framework/TForm.h"
#include "framework/backend/ButtonView.h"
#include "framework/backend/FormView.h"

namespace vcl::win32 {

template <class Interface>
void WindowedControlView<Interface>::Place() {
  const TWinControl& control = control_;
  // Hidden while parked, so a parked window never takes the focus.
  const bool shown = this->Native().Container() != nullptr && control.Visible();
  // Bounds and visibility change in one call; SWP_NOZORDER makes the null second argument ignored.
  SetWindowPos(Handle(), nullptr, control.Left(), control.Top(), control.Width(), control.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

template <class Interface>
void WindowedControlView<Interface>::Invalidate() {
  InvalidateRect(Handle(), nullptr, TRUE);
}

template <class Interface>
void WindowedControlView<Interface>::Redraw() {
  // Unlike Invalidate above, this marks the child windows too. Painting itself waits for WM_PAINT.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

template <class Interface>
void WindowedControlView<Interface>::TakeFocus() {
  SetFocus(Handle());
}

template <class Interface>
bool WindowedControlView<Interface>::HasFocus() const {
  return GetFocus() == Handle();
}

template <class Interface>
HFONT WindowedControlView<Interface>::FormFont() const {
  const TForm* form = control_.ParentForm();
  // A control that is on no form yields null, which callers have to expect.
  return form != nullptr ? SharedFont(form->Font().Spec()).Handle() : nullptr;
}

template class WindowedControlView<backend::ButtonView>;
template class WindowedControlView<backend::ScrollingView>;
template class WindowedControlView<backend::FormView>;

}  // namespace vcl::win32
