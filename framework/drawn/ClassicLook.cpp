#include "framework/drawn/ClassicLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/backend/GraphicsDriver.h"

namespace vcl::drawn {
namespace {

using backend::Point;
using backend::Rect;
using backend::Rgb;

// The classic Windows scheme: button face (212, 208, 200), black text.
Rgb SystemRgb(TColor Colour) {
  switch (Colour) {
    case clWindowText:
      return 0x000000;
    case clScrollBar:
    case clBtnFace:
    case cl3DLight:
      return 0xD4D0C8;
    case clBtnShadow:
      return 0x808080;
    case clBtnHighlight:
      return 0xFFFFFF;
    case cl3DDkShadow:
      return 0x404040;
    default:
      return 0x000000;
  }
}

// One pixel wide: Light along the top (to the right end less one) and the left (to the bottom
// end less one), Dark along the bottom and the right in full.
void Edge(backend::GraphicsDriver& G, const Rect& B, Rgb Light, Rgb Dark) {
  if (B.Empty()) return;
  const int right = B.Right() - 1;
  const int bottom = B.Bottom() - 1;
  G.Line({B.x, bottom}, {right, bottom}, Dark);
  G.Line({right, B.y}, {right, bottom}, Dark);
  if (right > B.x) G.Line({B.x, B.y}, {right - 1, B.y}, Light);
  if (bottom > B.y) G.Line({B.x, B.y}, {B.x, bottom - 1}, Light);
}

// One ring of a bevel, Px pixels deep.
void Ring(backend::GraphicsDriver& G, const Rect& B, Rgb Light, Rgb Dark, int Px) {
  for (int i = 0; i < Px; ++i) Edge(G, B.Inset(i), Light, Dark);
}

}  // namespace

Rgb ToRgb(TColor Colour) {
  const auto value = static_cast<std::uint32_t>(Colour);
  // Only the index counts in a system colour.
  if ((value & 0x80000000u) != 0) return SystemRgb(clSystemColor | static_cast<TColor>(value & 0xFFu));
  return (value & 0xFFu) << 16 | (value & 0xFF00u) | (value >> 16 & 0xFFu);
}

int LinePixels(double DeviceScale) {
  return std::max(1, static_cast<int>(std::lround(DeviceScale)));
}

void DrawRaisedBox(backend::GraphicsDriver& G, const Rect& Box, Rgb Face, int Px) {
  G.FillRect(Box.Inset(2 * Px), Face);
  Ring(G, Box, BevelLight, BevelDark, Px);
  Ring(G, Box.Inset(Px), BevelInnerLight, BevelShadow, Px);
}

void DrawPushedBox(backend::GraphicsDriver& G, const Rect& Box, Rgb Face, int Px) {
  G.FillRect(Box.Inset(2 * Px), Face);
  Ring(G, Box, BevelShadow, BevelLight, Px);
  Ring(G, Box.Inset(Px), BevelDark, BevelPushedShadow, Px);
}

void DrawThinPushedBox(backend::GraphicsDriver& G, const Rect& Box, Rgb Face, int Px) {
  G.FillRect(Box.Inset(Px), Face);
  Ring(G, Box, ThinPushedShadow, BevelLight, Px);
}

void DrawSunkenEdge(backend::GraphicsDriver& G, const Rect& Box, int Px) {
  Ring(G, Box, SystemRgb(clBtnShadow), SystemRgb(clBtnHighlight), Px);
  Ring(G, Box.Inset(Px), SystemRgb(cl3DDkShadow), SystemRgb(cl3DLight), Px);
}

void DrawArrow(backend::GraphicsDriver& G, const Rect& Box, ArrowDirection Direction,
               bool Pressed, Rgb Colour, int Px) {
  const int shift = Pressed ? Px : 0;
  const int cx = Box.x + Box.w / 2 + shift;
  const int cy = Box.y + Box.h / 2 + shift;
  const int size = std::max(1, std::min(Box.w, Box.h) / 4);
  // The point lies (size + 1) / 2 from the centre, the base size / 2 the other way; each step
  // from the point widens the triangle by one pixel on either side.
  const bool vertical = Direction == ArrowDirection::Up || Direction == ArrowDirection::Down;
  const int towards =
      Direction == ArrowDirection::Up || Direction == ArrowDirection::Left ? -1 : 1;
  for (int step = 0; step <= size; ++step) {
    const int along = towards * ((size + 1) / 2) - towards * step;
    if (vertical) {
      G.Line({cx - step, cy + along}, {cx + step, cy + along}, Colour);
    } else {
      G.Line({cx + along, cy - step}, {cx + along, cy + step}, Colour);
    }
  }
}

Point CentredBaseline(const backend::TextExtent& Text, const Rect& Box) {
  // Halves rounded towards zero, as the classic text layout has them.
  const int x = Box.x + (Box.w - Text.Width) / 2;
  const int y = Box.y + (Box.h - Text.Height()) / 2 + Text.Ascent;
  return {x, y};
}

}  // namespace vcl::drawn
