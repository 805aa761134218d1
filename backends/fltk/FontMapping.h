#pragma once

#include <FL/Enumerations.H>

#include "framework/TFont.h"

namespace vcl::fltk {

// The Windows faces are absent on Linux: every face maps to the always-installed sans.
Fl_Font ToFlFont(const TFont& Font);
// The font's pixel height: |Height| (Font.Height -11 -> 11 px).
int ToFlFontSize(const TFont& Font);

}  // namespace vcl::fltk
