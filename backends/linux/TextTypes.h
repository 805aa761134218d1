#pragma once

#include <array>
#include <cstdint>

namespace vcl::linuxui {

// One font of the sans family (fontconfig's "sans", FLTK's Helvetica) at a pixel size.
struct FontStyle {
  int PixelSize = 0;
  bool Bold = false;
  bool Italic = false;
  friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
};

// Width: the sum of the advances, in pixels; ascent and descent are the font's, both positive.
struct TextExtent {
  int Width = 0;
  int Ascent = 0;
  int Descent = 0;
};

// 0x00RRGGBB pixels, rows of Stride pixels.
struct PixelBuffer {
  std::uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

struct ClipBox {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
};

// A font's numbers for a display-less backend's table: the advance of each printable ASCII
// character (' ' to '~') and the ascent and descent.
inline constexpr char32_t FirstPrintableAscii = U' ';
inline constexpr char32_t LastPrintableAscii = U'~';
struct AsciiMetrics {
  std::array<int, LastPrintableAscii - FirstPrintableAscii + 1> Advances{};
  int Ascent = 0;
  int Descent = 0;
};

}  // namespace vcl::linuxui
