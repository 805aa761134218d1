/*
 * Keeps a control's own window in step with the control. The window is either attached, as a child
 * of a container's window, or parked; the flag set in AttachTo decides in Place whether a visible
 * control may show. AttachTo does not call Place, so position and visibility follow a change of
 * container only at the next Place.
 */
#include "framework/backend/win32/WindowedControlView.h"

#include "framework/TForm.h"
#include "framework/backend/win32/ApplicationHost.h"
#include "framework/backend/win32/ContainerWindow.h"
#include "framework/backend/win32/GdiFont.h"

namespace vcl::win32 {

void WindowedControlView::AttachTo(ContainerWindow* Container) {
  attached_ = Container != nullptr;
  SetParent(Handle(), attached_ ? Container->Handle() : ApplicationHost::Parking());
}

void WindowedControlView::Place() {
  const TWinControl& control = control_;
  // Hidden while parked, so a parked window never takes the focus.
  const bool shown = attached_ && control.Visible();
  SetWindowPos(Handle(), nullptr, control.Left(), control.Top(), control.Width(), control.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void WindowedControlView::Invalidate() {
  InvalidateRect(Handle(), nullptr, TRUE);
}

void WindowedControlView::Redraw() {
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void WindowedControlView::TakeFocus() {
  SetFocus(Handle());
}

bool WindowedControlView::HasFocus() const {
  return GetFocus() == Handle();
}

HFONT WindowedControlView::FormFont() const {
  // A control that is on no form has no font to take, and the result is null.
  const TForm* form = control_.ParentForm();
  return form != nullptr ? SharedFont(form->Font()) : nullptr;
}

}  // namespace vcl::win32
