#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "framework/DisplayPixel.h"

// Stands in for <windows.h> where there is none: the few Windows/GDI names the program uses,
// in the global namespace so its code reads them unqualified. framework/Windows.h picks it.
// Tests of what only the stand-in does ask for this:
#define IMAVIEW_WINDOWS_STAND_IN 1

// A colour value: red in the lowest byte, then green, then blue; the top byte is 0.
using COLORREF = std::uint32_t;

// A device context: the canvas of one bitmap, holding where the bitmap's pixels are so that
// SetPixel compiles into the caller's loop. Asking the canvas for its handle gives the bitmap
// pixels of its own; while they are shared again the context is empty (SetPixel sets nothing)
// until the handle is asked for anew.
struct HDC__ {
  std::uint32_t* bits = nullptr;
  std::size_t width = 0;  // size_t: a store to a pixel cannot change them
  std::size_t height = 0;
};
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

namespace vcl::detail {

// What SetPixel reads for a null DC: an empty context, so nothing is set. Defined out of line:
// a context the compiler cannot see into is read before the tests, as a real one is, so that
// a loop of SetPixel calls reads it once rather than per pixel.
extern const HDC__ NoContext;

}  // namespace vcl::detail

// Sets one pixel of the bitmap that DC belongs to. Returns the colour set, or CLR_INVALID when
// (X, Y) lies outside the bitmap (or the context is empty) or DC is null.
inline COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Colour) {
  const HDC__& context = DC != nullptr ? *DC : vcl::detail::NoContext;
  const std::size_t width = context.width;
  std::uint32_t* const bits = context.bits;
  // A negative Y turns into a huge one. The row's test folds into one bound on X, in X's own
  // type: GCC then splits a loop over X at that bound and vectorises the part inside.
  const auto y = static_cast<std::size_t>(Y);
  const std::size_t rowWidth = width & -static_cast<std::size_t>(y < context.height);
  const int columns = rowWidth > INT_MAX ? INT_MAX : static_cast<int>(rowWidth);
  if (X < 0 || X >= columns) return CLR_INVALID;
  // The top byte selects palettes on Windows; a true-colour bitmap keeps only RGB.
  const COLORREF rgb = Colour & 0x00FFFFFFu;
  bits[y * width + static_cast<std::size_t>(X)] = vcl::ToDisplayPixel(rgb);
  return rgb;
}
