/*
 * Translates between window scroll bars and the framework's scrolling model. User commands come in
 * through ScrollRequestFrom, bar states go out through ApplyScrollBar, and InnerBox measures the
 * room without bars. The window's style bits tell which bars are showing.
 */
#include "backends/win32/ScrollBars.h"

#include <algorithm>

#include "backends/win32/DpiMetrics.h"

namespace vcl::win32 {

std::optional<ScrollRequest> ScrollRequestFrom(WPARAM WParam) {
  switch (LOWORD(WParam)) {
    case SB_LINEUP:
      return ScrollRequest{TScrollCode::scLineUp};
    case SB_LINEDOWN:
      return ScrollRequest{TScrollCode::scLineDown};
    case SB_PAGEUP:
      return ScrollRequest{TScrollCode::scPageUp};
    case SB_PAGEDOWN:
      return ScrollRequest{TScrollCode::scPageDown};
    case SB_THUMBPOSITION:
      // The message carries the position in 16 bits, so it ranges from 0 to 65535.
      return ScrollRequest{TScrollCode::scPosition, static_cast<int>(HIWORD(WParam))};
    case SB_TOP:
      return ScrollRequest{TScrollCode::scTop};
    case SB_BOTTOM:
      return ScrollRequest{TScrollCode::scBottom};
    default:
      return std::nullopt;
  }
}

void ApplyScrollBar(HWND Window, int Bar, const backend::ScrollBarState& State) {
  const DWORD flag = Bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  const bool shown = (GetWindowLongPtrW(Window, GWL_STYLE) & flag) != 0;
  if (State.Shown) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // nMax is inclusive: a Range of 500 gives 0 to 499, and with a Page of 200 the furthest
    // position is 300.
    info.nMax = std::max(0, State.Range - 1);
    info.nPage = static_cast<UINT>(std::max(0, State.Page));
    info.nPos = State.Position;
    if (!shown) ShowScrollBar(Window, Bar, TRUE);
    SetScrollInfo(Window, Bar, &info, TRUE);
  } else if (shown) {
    ShowScrollBar(Window, Bar, FALSE);
  }
}

RECT InnerBox(HWND Window, int Dpi) {
  RECT box{};
  GetClientRect(Window, &box);
  const LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
  // The client area starts at 0, so its right edge is its width: 800 with a bar of 17 gives 817.
  if ((style & WS_VSCROLL) != 0) box.right += MetricForDpi(SM_CXVSCROLL, Dpi);
  if ((style & WS_HSCROLL) != 0) box.bottom += MetricForDpi(SM_CYHSCROLL, Dpi);
  return box;
}

}  // namespace vcl::win32
