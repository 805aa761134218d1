#pragma once

#include <array>

namespace vcl::linuxui {

// One font of the sans family (fontconfig's "sans", the face the Windows faces map to) at a
// pixel size.
struct FontStyle {
  int PixelSize = 0;
  bool Bold = false;
  bool Italic = false;
  friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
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
