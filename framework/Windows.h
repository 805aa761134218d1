#pragma once

// The few Windows names the program uses (COLORREF, HDC, SetPixel, HINSTANCE, LPSTR, SW_*):
// the platform's own where it has them, the core's stand-in elsewhere. The only place in the
// framework's core that names a system header.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "framework/WindowsStandIn.h"
#endif
