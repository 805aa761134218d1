#pragma once

// The few Windows names the program uses (COLORREF, HDC, SetPixel, HINSTANCE, LPSTR, SW_*):
// the platform's own header on Windows, our stand-in for them everywhere else.
#ifdef _WIN32
#include <windows.h>
#else
#include "framework/backend/fltk/WindowsStandIn.h"
#endif
