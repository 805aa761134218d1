#pragma once

// The few Windows names the program uses (COLORREF, HDC, SetPixel, HINSTANCE, LPSTR, SW_*),
// from the header the chosen backend names: the platform's own, or a stand-in where there is none.
#include IMAVIEW_WINDOWS_NAMES
