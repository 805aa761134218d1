#pragma once

#include <optional>

#include "backends/win32/Win32.h"
#include "framework/TControlScrollBar.h"
#include "framework/backend/ScrollingView.h"

namespace vcl::win32 {

// A user's command on a scroll bar, as the scrolling model takes it.
struct ScrollRequest {
  TScrollCode Code;
  int Position = 0;  // the thumb's release point, for scPosition
};

// WM_HSCROLL/WM_VSCROLL's WParam as a request. SB_THUMBTRACK (the drag itself) and
// SB_ENDSCROLL give none: the contents move only when the thumb is released.
std::optional<ScrollRequest> ScrollRequestFrom(WPARAM WParam);

// Sets the window's own bar (SB_HORZ or SB_VERT) to State and shows or hides it.
void ApplyScrollBar(HWND Window, int Bar, const backend::ScrollBarState& State);

// The window's client area with its own scroll bars counted in, at Dpi: the room the contents
// have before any bar takes some of it.
RECT InnerBox(HWND Window, int Dpi);

}  // namespace vcl::win32
