#pragma once

#include <string>

#include "backends/linux/TextTypes.h"

namespace vcl::linuxui {

// The font file fontconfig picks for a style and its rendering options, read as Xft reads
// them, so that glyphs load as they did through Xft.
struct FontMatch {
  std::string File;
  int Index = 0;
  double PixelSize = 0;
  double Aspect = 1;
  // FC_MATRIX: a synthetic oblique when the family has no italic face.
  double Xx = 1, Xy = 0, Yx = 0, Yy = 1;
  bool Antialias = true;
  bool Hinting = true;
  int HintStyle = 0;  // FC_HINT_*
  bool Autohint = false;
  bool EmbeddedBitmap = false;
  bool Embolden = false;  // a synthetic bold when the family has no bold face
  bool GlobalAdvance = true;
  int Rgba = 0;  // FC_RGBA_*: the hinting target Xft takes for it, though we draw grey
};

// Throws when fontconfig finds no font file at all.
FontMatch MatchFont(const FontStyle& Style);

}  // namespace vcl::linuxui
