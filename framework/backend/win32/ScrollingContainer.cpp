/*
 * Turns a container window's scroll and resize events into calls on two scroll bar models, and
 * pushes the models' state back to the window. A scroll request goes to the model of its
 * direction; a resize or a change of children recomputes both bars from the inner box. That path
 * and a changed position both end in ShowBars, which hands both states to the window together.
 */
#include "framework/backend/win32/ScrollingContainer.h"

#include <algorithm>

#include "framework/AutoScrollLayout.h"
#include "framework/TWinControl.h"
#include "framework/backend/win32/ChildView.h"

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
      // Leaves the switch for the return below, which also answers values outside the enumeration.
      break;
  }
  return TScrollCode::scBottom;
}

ScrollBarState StateOf(const TControlScrollBar& Bar) {
  return {Bar.IsScrollBarVisible(), Bar.Range(), Bar.VisibleExtent(), Bar.Position()};
}

}  // namespace

void ScrollingContainer::ConnectWindow() {
  Container().SetScrollHandler([this](bool Vertical, const ScrollRequest& Request) {
    (Vertical ? Vert() : Horz()).ScrollMessage(CodeOf(Request.Command), Request.Position);
  });
  Container().SetResizeHandler([this] { ChildrenChanged(); });
}

void ScrollingContainer::AttachChild(backend::ControlView& Child) {
  // A child that is no ChildView is passed over without an error.
  if (auto* child = dynamic_cast<ChildView*>(&Child)) child->AttachTo(&Container());
}

void ScrollingContainer::DetachChild(backend::ControlView& Child) {
  if (auto* child = dynamic_cast<ChildView*>(&Child)) child->AttachTo(nullptr);
}

backend::Rect ScrollingContainer::ClientBox() const {
  const RECT inner = InnerBox(Container().Handle());
  int w = inner.right - inner.left;
  int h = inner.bottom - inner.top;
  // A bar takes room from the other direction: a 200 by 100 inner box with a 17-pixel vertical bar
  // leaves 183 by 100. The floor of 0 covers boxes thinner than a bar.
  if (Vert().IsScrollBarVisible()) w = std::max(0, w - GetSystemMetrics(SM_CXVSCROLL));
  if (Horz().IsScrollBarVisible()) h = std::max(0, h - GetSystemMetrics(SM_CYHSCROLL));
  return {0, 0, w, h};
}

void ScrollingContainer::ChildrenChanged() {
  const RECT inner = InnerBox(Container().Handle());
  // Takes the full inner size, not ClientBox, since which bars show is still being decided.
  UpdateAutoScrollBars(control_, inner.right - inner.left, inner.bottom - inner.top,
                       GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL), Horz(),
                       Vert());
  ShowBars();
}

void ScrollingContainer::ScrollPositionChanged() {
  ShowBars();
}

void ScrollingContainer::ShowBars() {
  Container().ApplyScrollBars(StateOf(Horz()), StateOf(Vert()));
}

void ScrollingContainer::Redraw() {
  RedrawWindow(Container().Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace vcl::win32
