#pragma once

#include <FL/Enumerations.H>

#include "framework/TColor.h"

namespace vcl::fltk {

// The classic (pre-theme) system palette the controls are drawn with.
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clScrollBar = clSystemColor | 0;

// Resolves system colours and converts 0x00BBGGRR to the toolkit's colour.
Fl_Color ToFlColor(TColor Color);

}  // namespace vcl::fltk
