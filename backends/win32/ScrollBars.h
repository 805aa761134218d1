#pragma once

#include <optional>

#include "framework/backend/ScrollingView.h"
#include "backends/win32/Win32.h"

namespace vcl::win32 {

// The user's scroll bar commands the scrolling model acts on.
enum class ScrollCommand { LineUp, LineDown, PageUp, PageDown, Position, Top, Bottom };

struct ScrollRequest {
  ScrollCommand Command;
  int Position = 0;  // the thumb's release point, for Position
};

// WM_HSCROLL/WM_VSCROLL's WParam as a request. SB_THUMBTRACK (the drag itself) and
// SB_ENDSCROLL give none: the contents move only when the thumb is released.
std::optional<ScrollRequest> ScrollRequestFrom(WPARAM WParam);

// Sets the window's own bar (SB_HORZ or SB_VERT) to State and shows or hides it.
void ApplyScrollBar(HWND Window, int Bar, const backend::ScrollBarState& State);

// The window's client area with its own scroll bars counted in: the room the contents have
// before any bar takes some of it.
RECT InnerBox(HWND Window);

}  // namespace vcl::win32
