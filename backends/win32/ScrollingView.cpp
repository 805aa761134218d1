#include "backends/win32/ScrollingView.h"

#include <algorithm>

#include "framework/backend/CoreEvents.h"
#include "framework/backend/FormView.h"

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

template <class Interface>
void ScrollingView<Interface>::ConnectWindow() {
  Container().SetScrollHandler([this](bool Vertical, const ScrollRequest& Request) {
    backend::CoreEvents::ScrollBarAction(
        control_, Vertical ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal,
        CodeOf(Request.Command), Request.Position);
  });
  Container().SetResizeHandler([this] { backend::CoreEvents::ClientResized(control_); });
}

template <class Interface>
void ScrollingView<Interface>::AttachChild(backend::ControlView& Child) {
  Child.Native().AttachTo(&Container());
}

template <class Interface>
void ScrollingView<Interface>::DetachChild(backend::ControlView& Child) {
  Child.Native().AttachTo(nullptr);
}

template <class Interface>
backend::Rect ScrollingView<Interface>::InnerBox() const {
  const RECT inner = win32::InnerBox(Container().Handle());
  return {0, 0, inner.right - inner.left, inner.bottom - inner.top};
}

template <class Interface>
int ScrollingView<Interface>::VertBarWidth() const {
  return GetSystemMetrics(SM_CXVSCROLL);
}

template <class Interface>
int ScrollingView<Interface>::HorzBarHeight() const {
  return GetSystemMetrics(SM_CYHSCROLL);
}

template <class Interface>
void ScrollingView<Interface>::ShowScrollBars(const backend::ScrollBarState& Horz,
                                              const backend::ScrollBarState& Vert) {
  Container().ApplyScrollBars(Horz, Vert);
}

template class ScrollingView<backend::ScrollingView>;
template class ScrollingView<backend::FormView>;

}  // namespace vcl::win32
