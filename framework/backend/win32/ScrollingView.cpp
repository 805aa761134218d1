/*
 * Passes a container window's scroll and resize events to the core, and gives the core the
 * measurements and bar updates it asks for. No scroll state is kept here: the handlers set by
 * ConnectWindow report each event together with the control, and ShowScrollBars hands the window
 * the states it is given. Children move into or out of the container's window through their native
 * view.
 */
#include "framework/backend/win32/ScrollingView.h"

#include <algorithm>

#include "framework/backend/CoreEvents.h"

#include "framework/backend/win32/NativeView.h"

namespace vcl::win32 {
namespace {

TScrollCode CodeOf(ScrollCommand Command) {
  switch (Command) {
    case ScrollCommand::LineUp:
      return TScrollCode::scLineUp;
    case ScrollCommand::LineDown:
      return TScrollCode::scLineDown;
    case ScrollCommand::PageUp:
      return TScrollCode::scPageUp;
    case ScrollCommand::PageDown:
      return TScrollCode::scPageDown;
    case ScrollCommand::Position:
      return TScrollCode::scPosition;
    case ScrollCommand::Top:
      return TScrollCode::scTop;
    case ScrollCommand::Bottom:
      break;
  }
  return TScrollCode::scBottom;
}

}  // namespace

void ScrollingView::ConnectWindow() {
  Container().SetScrollHandler([this](bool Vertical, const ScrollRequest& Request) {
    backend::CoreEvents::ScrollBarAction(
        control_, Vertical ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal,
        CodeOf(Request.Command), Request.Position);
  });
  Container().SetResizeHandler([this] { backend::CoreEvents::ClientResized(control_); });
}

void ScrollingView::AttachChild(backend::ControlView& Child) {
  Child.Native().AttachTo(&Container());
}

void ScrollingView::DetachChild(backend::ControlView& Child) {
  Child.Native().AttachTo(nullptr);
}

backend::Rect ScrollingView::InnerBox() const {
  // The qualifier is needed: inside the class, plain InnerBox finds this member, which hides the
  // free function. The result is shifted to start at 0, 0.
  const RECT inner = win32::InnerBox(Container().Handle());
  return {0, 0, inner.right - inner.left, inner.bottom - inner.top};
}

int ScrollingView::VertBarWidth() const {
  return GetSystemMetrics(SM_CXVSCROLL);
}

int ScrollingView::HorzBarHeight() const {
  return GetSystemMetrics(SM_CYHSCROLL);
}

void ScrollingView::ShowScrollBars(const backend::ScrollBarState& Horz,
                                   const backend::ScrollBarState& Vert) {
  Container().ApplyScrollBars(Horz, Vert);
}

void ScrollingView::Redraw() {
  // Without RDW_UPDATENOW this only marks the window and its children for repainting; the painting
  // comes with later paint messages.
  RedrawWindow(Container().Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace vcl::win32
