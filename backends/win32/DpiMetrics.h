#pragma once

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// The resolution the system's metrics are given at when no resolution is asked for: 100 %.
inline constexpr int BaseDpi = 96;  // dots per inch

// What depends on a window's resolution. The program is per-monitor aware where the system
// has it (Windows 10 1607 on: the functions are looked up, so older systems still start it);
// elsewhere the system's one resolution stands for every window.

// The resolution Window shows at, in dots per inch.
int WindowDpi(HWND Window);
// A system metric (SM_CXVSCROLL, ...) at Dpi, in pixels.
int MetricForDpi(int Index, int Dpi);
// The outer rectangle of a window with Style and ExStyle (no menu) whose client area is Client,
// with the frame at Dpi.
RECT OuterForClient(const RECT& Client, DWORD Style, DWORD ExStyle, int Dpi);

}  // namespace vcl::win32
