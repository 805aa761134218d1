#pragma once

#include <cstddef>
#include <cstdint>

// Stands in for <windows.h> where there is none: the few Windows/GDI names the program uses,
// in the global namespace so its code reads them unqualified. A backend's WindowsNames.h
// picks it. Tests of what only the stand-in does ask for this:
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

namespace vcl::backend {

// A bitmap's pixels are in the display's format, as X's true-colour visuals (and 32-bit device
// independent bitmaps) hold them: blue in the lowest byte, then green, then red. Both swap red
// and blue of a value whose top byte is 0, in two instructions.
constexpr std::uint32_t ToDisplayPixel(COLORREF Colour) {
  return __builtin_bswap32(Colour) >> 8;
}
constexpr COLORREF FromDisplayPixel(std::uint32_t Pixel) {
  return __builtin_bswap32(Pixel) >> 8;
}

}  // namespace vcl::backend

// Sets one pixel of the bitmap that DC belongs to. Returns the colour set, or CLR_INVALID when
// (X, Y) lies outside the bitmap (or the context is empty) or DC is null.
inline COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Colour) {
  if (DC == nullptr) return CLR_INVALID;
  // A negative coordinate turns into a huge one.
  const auto x = static_cast<std::size_t>(X);
  const auto y = static_cast<std::size_t>(Y);
  if (x >= DC->width || y >= DC->height) return CLR_INVALID;
  // The top byte selects palettes on Windows; a true-colour bitmap keeps only RGB.
  const COLORREF rgb = Colour & 0x00FFFFFFu;
  DC->bits[y * DC->width + x] = vcl::backend::ToDisplayPixel(rgb);
  return rgb;
}
