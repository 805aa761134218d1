/*
 * Joins a container window to its scrolling control in both directions. ConnectWindow routes the
 * window's scroll requests and size changes to CoreEvents and lets the window ask for the
 * control's colour. The other methods carry the framework's calls to the container, measuring bars
 * at the resolution of the window's form.
 */
#include "backends/win32/ScrollingView.h"

#include "backends/win32/DpiMetrics.h"
#include "backends/win32/FormWindow.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/FormView.h"

namespace vcl::win32 {

template <class Interface>
void ScrollingView<Interface>::ConnectWindow() {
  // The handlers capture this view, so they must not run after it is gone.
  Container().SetScrollHandler([this](bool Vertical, const ScrollRequest& Request) {
    backend::CoreEvents::ScrollBarAction(
        control_, Vertical ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal,
        Request.Code, Request.Position);
  });
  Container().SetResizeHandler([this] { backend::CoreEvents::ClientResized(control_); });
  // The colour is read whenever the window asks, so a colour change needs no new connection.
  Container().SetColourSource([this] { return control_.Color(); });
}

template <class Interface>
void ScrollingView<Interface>::AttachChild(backend::ControlView& Child) {
  NativeView::Of(Child).AttachTo(&Container());
}

template <class Interface>
void ScrollingView<Interface>::DetachChild(backend::ControlView& Child) {
  NativeView::Of(Child).AttachTo(nullptr);
}

template <class Interface>
backend::Rect ScrollingView<Interface>::InnerBox() const {
  // The win32:: prefix selects the free function; without it the name would find this method,
  // which takes no arguments.
  const RECT inner = win32::InnerBox(Handle(), FormWindow::DpiOf(Handle()));
  return {0, 0, inner.right - inner.left, inner.bottom - inner.top};
}

template <class Interface>
int ScrollingView<Interface>::VertBarWidth() const {
  return MetricForDpi(SM_CXVSCROLL, FormWindow::DpiOf(Handle()));
}

template <class Interface>
int ScrollingView<Interface>::HorzBarHeight() const {
  return MetricForDpi(SM_CYHSCROLL, FormWindow::DpiOf(Handle()));
}

template <class Interface>
void ScrollingView<Interface>::ShowScrollBars(const backend::ScrollBarState& Horz,
                                              const backend::ScrollBarState& Vert) {
  Container().ApplyScrollBars(Horz, Vert);
}

// The method bodies are in this source file, so each interface used with the template needs its
// instantiation here.
template class ScrollingView<backend::ScrollingView>;
template class ScrollingView<backend::FormView>;

}  // namespace vcl::win32
