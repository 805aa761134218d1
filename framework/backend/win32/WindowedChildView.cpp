/*
 * Drives the child window of a windowed control: its parent, position, painting and focus.
 * AttachTo records whether there is a container, and Place combines that record with the control's
 * visibility, so Place has to run after an attach for the window to be shown or hidden to match.
 */
#include "framework/backend/win32/WindowedChildView.h"

#include "framework/TForm.h"
#include "framework/backend/win32/ApplicationHost.h"
#include "framework/backend/win32/ContainerWindow.h"
#include "framework/backend/win32/GdiFont.h"

namespace vcl::win32 {

void WindowedChildView::AttachTo(ContainerWindow* Container) {
  attached_ = Container != nullptr;
  // Without a container the window lives on under the parking window instead of being destroyed.
  SetParent(Handle(), attached_ ? Container->Handle() : ApplicationHost::Parking());
}

void WindowedChildView::Place() {
  const TWinControl& control = control_;
  // Hidden while parked, so a parked window never takes the focus.
  const bool shown = attached_ && control.Visible();
  SetWindowPos(Handle(), nullptr, control.Left(), control.Top(), control.Width(), control.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void WindowedChildView::Invalidate() {
  InvalidateRect(Handle(), nullptr, TRUE);
}

void WindowedChildView::Redraw() {
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void WindowedChildView::TakeFocus() {
  SetFocus(Handle());
}

bool WindowedChildView::HasFocus() const {
  return GetFocus() == Handle();
}

HFONT WindowedChildView::FormFont() const {
  const TForm* form = control_.ParentForm();
  return form != nullptr ? SharedFont(form->Font()) : nullptr;
}

}  // namespace vcl::win32
