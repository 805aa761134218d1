#pragma once

#include <cstdint>

// Stands in for <windows.h> where there is none: the few Windows/GDI names the program uses,
// in the global namespace so its code reads them unqualified. framework/Windows.h picks it.

// A colour value: red in the lowest byte, then green, then blue; the top byte is 0.
using COLORREF = std::uint32_t;

// A device context: names the canvas of one bitmap.
struct HDC__;
using HDC = HDC__*;

using HINSTANCE = struct HINSTANCE__*;
using LPSTR = char*;

// SetPixel's answer when the pixel was not set.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Show states a process may be launched with.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWDEFAULT = 10;

// Sets one pixel of the bitmap that DC belongs to. Returns the colour set, or CLR_INVALID when
// (X, Y) lies outside the bitmap or DC is null.
COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Colour);
