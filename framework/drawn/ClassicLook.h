#pragma once

#include "framework/TColor.h"
#include "framework/backend/FontSpec.h"
#include "framework/backend/Geometry.h"

namespace vcl::backend {
class GraphicsDriver;
}

namespace vcl::drawn {

// The classic (pre-theme) look every drawn control shares: its palette and the bevels, frames
// and arrows it is built from. Px is the thickness of one of the look's lines in device pixels
// (1 at scale 1; LinePixels gives it for a scale).

// Some of the classic system colours, as TColor values.
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;

// A colour as a surface holds it: system colours resolved in the classic scheme, plain ones
// (0x00BBGGRR) turned round.
backend::Rgb ToRgb(TColor Colour);

// The colours of the bevels, apart from the system scheme's.
inline constexpr backend::Rgb BevelLight = 0xF5F5F5;
inline constexpr backend::Rgb BevelInnerLight = 0xD5D5D5;
inline constexpr backend::Rgb BevelShadow = 0x8A8A8A;
inline constexpr backend::Rgb BevelPushedShadow = 0xAAAAAA;
inline constexpr backend::Rgb BevelDark = 0x000000;
inline constexpr backend::Rgb ThinPushedShadow = 0x555555;
// A scroll bar's track: halfway between white and the bar's colour.
inline constexpr backend::Rgb TrackColour = 0xE9E7E3;

// The thickness of the look's lines at a device scale.
int LinePixels(double DeviceScale);

// A raised button face: light top and left edges, dark bottom and right ones, two lines deep,
// filled with Face.
void DrawRaisedBox(backend::GraphicsDriver& G, const backend::Rect& Box, backend::Rgb Face,
                   int Px = 1);
// The same face pushed in.
void DrawPushedBox(backend::GraphicsDriver& G, const backend::Rect& Box, backend::Rgb Face,
                   int Px = 1);
// A pushed face one line deep, as a pressed scroll arrow shows.
void DrawThinPushedBox(backend::GraphicsDriver& G, const backend::Rect& Box, backend::Rgb Face,
                       int Px = 1);
// A scroll box's sunken edge, two lines deep, inside Box.
void DrawSunkenEdge(backend::GraphicsDriver& G, const backend::Rect& Box, int Px = 1);

enum class ArrowDirection { Up, Down, Left, Right };
// A scroll arrow's triangle in the middle of Box (one line down and right when pressed).
void DrawArrow(backend::GraphicsDriver& G, const backend::Rect& Box, ArrowDirection Direction,
               bool Pressed, backend::Rgb Colour, int Px = 1);

// Where a single line of Text goes to lie centred in Box, as the classic controls centre their
// captions: its baseline's left end.
backend::Point CentredBaseline(const backend::TextExtent& Text, const backend::Rect& Box);

}  // namespace vcl::drawn
